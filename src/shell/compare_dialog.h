#pragma once

#include "editor/difference_text.h"

#include <QDialog>
#include <QStringList>
#include <vector>

namespace qx418 {

class LanguageTable;

// The differences between the document and another image (a file, or the
// radio read into a scratch image): a line saying what is compared with
// what, then one line per difference ("Channel 3 RX Freq: 430.00000 ->
// 431.00000"), the document's value on the left.
class CompareDialog : public QDialog {
    Q_OBJECT
public:
    CompareDialog(const LanguageTable& language, const QString& title, const QString& summary,
                  const std::vector<DifferenceLine>& lines, QWidget* parent = nullptr);

    // The lines the list shows.
    QStringList ListedLines() const;
};

} // namespace qx418
