// Prints the channel editor's page of a sample image to a PDF file, for
// looking at it (pdftoppm turns it into a picture):
//   editor_print_sample <program dir> <language> <output.pdf> [landscape]
// The program dir holds setting.ini and <language>.lang.

#include "editor/view_printer.h"
#include "editor/wavet_view.h"
#include "radio/wavet_doc.h"
#include "sample_image.h"
#include "support/scripted_message_box.h"
#include "text/language_table.h"

#include <QApplication>
#include <QPageLayout>
#include <QPrinter>
#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <program dir> <language> <output.pdf> [landscape]\n",
                     argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    qx418::test::SampleDocument sample(dir, argv[2]);
    qx418::CWavetDoc& doc = sample.doc;
    qx418::LanguageTable& language = sample.language;
    qx418::test::ScriptedMessageBox& messages = sample.messages;
    qx418::CWavetView view(doc, language, messages, dir / "setting.ini");
    doc.UpdateAllViews();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromLocal8Bit(argv[3]));
    if (argc > 4 && std::string(argv[4]) == "landscape")
        printer.setPageOrientation(QPageLayout::Landscape);
    qx418::ViewPrinter printing(view, language, messages, printer);
    if (!printing.PrintDirect()) {
        std::fprintf(stderr, "cannot print to %s\n", argv[3]);
        return 1;
    }
    return 0;
}
