// The labels dialog: the named sticker sheets and the grid controls follow each other, a grid that
// does not fit the paper says why and cannot be printed; and the main window's "Labels..." command
// is there exactly while the main scheme has pieces.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <memory>

#include "document/FileReferences.h"
#include "engine/MultiLanguageSupport.h"
#include "ui/WindowTestSupport.h"
#include "ui/common/ScriptedDialogs.h"
#include "ui/labels/StickerSheetDialog.h"
#include "ui/main/MainWindow.h"

class StickerSheetDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { Languages().SetLanguage("English"); }
  void cleanup() { Languages().SetLanguage(""); }

  void SheetNamesAndGridControlsFollowEachOther();
  void LabelsCommandIsThereWhileTheMainSchemeHasPieces();
};

void StickerSheetDialogTest::SheetNamesAndGridControlsFollowEachOther() {
  StickerSheetDialog dialog(StickerPresets().front().Layout);
  auto* combo = dialog.findChild<QComboBox*>("presetCombo");
  auto* columns = dialog.findChild<QSpinBox*>("columnsSpin");
  auto* side_margin = dialog.findChild<QDoubleSpinBox*>("sideMarginSpin");
  auto* size = dialog.findChild<QLabel*>("stickerSizeLabel");
  QPushButton* print = dialog.findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok);
  QVERIFY(combo && columns && side_margin && size && print);
  QCOMPARE(combo->count(), static_cast<int>(StickerPresets().size()) + 1);
  QCOMPARE(combo->currentIndex(), 0);
  QCOMPARE(size->text(), QString("70 \u00d7 37 mm"));

  // Choosing a sheet by name fills the controls with its grid.
  combo->setCurrentIndex(1);
  emit combo->activated(1);
  QCOMPARE(columns->value(), 2);
  QCOMPARE(side_margin->value(), 4.65);
  QCOMPARE(size->text(), QString("99.1 \u00d7 38.1 mm"));
  QCOMPARE(dialog.Layout(), StickerPresets()[1].Layout);

  // A grid of no named sheet is "Custom"; one too fine for the paper says why and cannot print.
  columns->setValue(3);
  QCOMPARE(combo->currentText(), QString("Custom"));
  QVERIFY(print->isEnabled());
  columns->setValue(20);
  QVERIFY(size->text().startsWith("The sticker grid does not fit the paper"));
  QVERIFY(!print->isEnabled());
  // Back to the sheet's own grid: its name comes back.
  columns->setValue(2);
  QCOMPARE(combo->currentIndex(), 1);
  QVERIFY(print->isEnabled());
}

void StickerSheetDialogTest::LabelsCommandIsThereWhileTheMainSchemeHasPieces() {
  ScriptedDialogs dialogs;
  ScopedAppDialogs scoped(dialogs);
  MainWindow window;
  QVERIFY(ShowActive(window));
  QVERIFY(!window.printLabelsAction->isEnabled());

  FormatPanel* stock = AddPanel(window, MainWindow::FormatKind::Input, SheetFormat(10, 10, 5));
  FormatPanel* piece = AddPanel(window, MainWindow::FormatKind::Output, PieceFormat(6, 10, 9));
  const auto sheet = [&](std::int32_t count, bool with_piece) {
    ShortPaperDescription description;
    description.Format = SourceReference(&stock->Model());
    description.Count = count;
    if (with_piece) description.Cuts() = {{SourceReference(&piece->Model()), false, false}, {}, {}};
    ShortSchemeDescription scheme;
    scheme.push_back(description);
    return scheme;
  };
  // A sheet with nothing placed has no sticker to print; nor has a sheet cut to no board.
  window.LoadMainScheme(sheet(1, false), true);
  QVERIFY(!window.printLabelsAction->isEnabled());
  window.LoadMainScheme(sheet(0, true), true);
  QVERIFY(!window.printLabelsAction->isEnabled());
  window.LoadMainScheme(sheet(2, true), true);
  QVERIFY(window.printLabelsAction->isEnabled());
  window.ClearMainScheme();
  QVERIFY(!window.printLabelsAction->isEnabled());
}

QTEST_MAIN(StickerSheetDialogTest)
#include "StickerSheetDialogTest.moc"
