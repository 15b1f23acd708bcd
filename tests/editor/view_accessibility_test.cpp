#include "editor/frequency_edit.h"
#include "editor/in_place_combo.h"
#include "editor/wavet_view.h"
#include "editor_fixture.h"
#include "grid/grid_widget.h"
#include "res/control_ids.h"
#include "support/caption_of.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace qx418 {
namespace {

constexpr std::string_view kNames = "IDS_A11Y_GRID=Channels\n"
                                    "IDS_A11Y_FORM=Settings and channels\n"
                                    "IDS_A11Y_CELL_EDITOR=Channel %1, %2\n";

struct Form : test::EditorFixture {
    std::unique_ptr<CWavetView> view;

    Form() {
        // The language file is read at every lookup: the names come from it.
        std::string text(test::kEditorLanguage);
        text.insert(text.find('\n') + 1, kNames);
        dir.Write("english.lang", text);
        view = std::make_unique<CWavetView>(doc, language, messages, settings);
        view->show();
        QApplication::setActiveWindow(view.get());
        if (!QTest::qWaitForWindowActive(view.get()))
            qWarning("the form did not become active");
    }

    void Click(int row, int col) {
        GridWidget* grid = view->GridWindow();
        const QRect screen = grid->CellScreenRect(row, col);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->viewport()->mapFromGlobal(screen.center()));
    }
    QLabel* CaptionOf(const QWidget* editor) const { return test::CaptionOf(view->Form(), editor); }
};

} // namespace

// What a screen reader is told about the form beyond the template's captions.
class ViewAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void FormAndGridAreNamed() {
        Form f;
        QCOMPARE(f.view->accessibleName(), QStringLiteral("Settings and channels"));
        QCOMPARE(f.view->GridWindow()->accessibleName(), QStringLiteral("Channels"));
    }

    // The editor over a cell says which channel and column it edits, as its
    // name and as the hidden caption a list is read by.
    void InPlaceEditorsSayWhichCellTheyEdit() {
        Form f;
        f.Program(3, "440.00000");
        f.doc.UpdateAllViews();
        f.Click(3, 2);
        QVERIFY(f.view->ToneEditor()->IsOpen());
        QCOMPARE(f.view->ToneEditor()->accessibleName(), QStringLiteral("Channel 3, RX Tone"));
        QLabel* caption = f.CaptionOf(f.view->ToneEditor());
        QVERIFY(caption != nullptr);
        QVERIFY(caption->isHidden());
        QCOMPARE(caption->text(), QStringLiteral("Channel 3, RX Tone"));
        QTest::keyClick(f.view->ToneEditor(), Qt::Key_Escape);
        f.Click(1, 1);
        QVERIFY(f.view->FrequencyEditor()->IsOpen());
        QCOMPARE(f.view->FrequencyEditor()->accessibleName(), QStringLiteral("Channel 1, RX Freq"));
    }

    // Refilling the panel with what it already shows leaves its lists alone
    // (no items removed and added again); a changed value moves one list.
    void RefillingThePanelLeavesUnchangedListsAlone() {
        Form f;
        auto* vox = qobject_cast<QComboBox*>(f.view->Control(IDC_VOX_LEVEL_LIST));
        auto* squelch = qobject_cast<QComboBox*>(f.view->Control(IDC_SQUELCH_LIST));
        QSignalSpy voxRemoved(vox->model(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy squelchRemoved(squelch->model(), &QAbstractItemModel::rowsRemoved);
        f.doc.UpdateAllViews();
        QCOMPARE(voxRemoved.count(), 0);
        f.Image().SetSquelchLevel(5);
        f.doc.UpdateAllViews();
        QCOMPARE(squelch->currentIndex(), 5);
        QCOMPARE(squelchRemoved.count(), 0);
        QCOMPARE(voxRemoved.count(), 0);
    }
};

} // namespace qx418

QTEST_MAIN(qx418::ViewAccessibilityTest)
#include "view_accessibility_test.moc"
