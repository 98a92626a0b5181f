// Renders the program's windows to PNG files so that a reviewer can see them without running the
// program: the main window with a small sample document, the formats library with its menu, the
// About box, the scheme generator after a run in each mode and one of the optimizer (with its result menu) and the
// information window showing a found scheme, each in every language of the table, and the main
// window with a main scheme of three numbered sheets, one of them selected and edited by hand,
// with the information window on that scheme, then an optimizer run beside the job's lower bound
// with the information window on its best plan made the main scheme, in every language too. Run offscreen by
// scripts/screenshots.sh.
//
// Usage: trimora-screenshots OUTPUT_FOLDER
// The run uses a configuration folder of its own, so the user's state files and library are
// neither read nor changed, and every window opens at its design size.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <string>

#include "document/FileReferences.h"
#include "document/FormatsLibrary.h"
#include "engine/GeneralFormat.h"
#include "engine/MultiLanguageSupport.h"
#include "ui/common/AppIcon.h"
#include "ui/common/ConfigFolder.h"
#include "ui/formats/FormatPanel.h"
#include "ui/main/MainWindowListDrop.h"
#include "ui/common/ScriptedDialogs.h"
#include "ui/about/AboutBox.h"
#include "ui/main/MainWindow.h"
#include "ui/formats/CutWidthBox.h"
#include "ui/generator/GeneratorWindow.h"
#include "ui/library/LibraryWindow.h"
#include "ui/info/SchemeInfoWindow.h"
#include "ui/sheet/PieceWidget.h"
#include "ui/sheet/RestWidget.h"
#include "ui/sheet/SheetWidget.h"

namespace {

// Lets layouts and pending paints run before a window is grabbed.
void Settle() {
  for (int round = 0; round < 5; ++round) {
    QApplication::processEvents();
    QThread::msleep(10);
  }
}

// The window as a desktop would show it: its client area under a plain title bar with the icon
// and the caption, so that the captions can be checked too. Menus have no title bar.
QPixmap Framed(QWidget& widget) {
  const QPixmap client = widget.grab();
  if (!widget.isWindow() || widget.windowType() == Qt::Popup) return client;
  const qreal ratio = client.devicePixelRatio();
  const QSize size = client.deviceIndependentSize().toSize();
  const int bar = QFontMetrics(widget.font()).height() + 10;
  QPixmap framed(QSize(size.width() + 2, size.height() + bar + 1) * ratio);
  framed.setDevicePixelRatio(ratio);
  framed.fill(QColor(0x3c, 0x3f, 0x44));
  QPainter painter(&framed);
  const int icon = bar - 8;
  painter.drawPixmap(QRect(6, 4, icon, icon), widget.windowIcon().pixmap(icon, icon));
  painter.setPen(Qt::white);
  painter.setFont(widget.font());
  // A caption longer than the bar is cut short with an ellipsis, as window managers do.
  const QRect caption(icon + 12, 0, size.width() - icon - 14, bar);
  painter.drawText(caption, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(widget.font()).elidedText(widget.windowTitle(), Qt::ElideRight, caption.width()));
  painter.drawPixmap(1, bar, client);
  return framed;
}

bool Save(QWidget& widget, const QString& folder, const QString& name) {
  Settle();
  const QString path = QDir(folder).filePath(name + ".png");
  if (!Framed(widget).save(path)) {
    std::fprintf(stderr, "Can't write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

// A kitchen-cabinet job: two kinds of board on hand (the second an off-cut of an earlier job) and
// the parts wanted.
void FillSampleDocument(MainWindow& main_window) {
  InFormat sheets[] = {InFormat(GeneralFormat({2800, 2070}, 12, true, nullptr), 10),
                       InFormat(GeneralFormat({2500, 1250}, 4, false, nullptr), 0)};
  sheets[1].Remnant = true;
  const OutFormat pieces[] = {OutFormat(GeneralFormat({720, 560}, 16, true, nullptr), 16, 16, true),
                              OutFormat(GeneralFormat({600, 400}, 24, true, nullptr), 20, 30, false),
                              OutFormat(GeneralFormat({2070, 580}, 4, true, nullptr), 4, 4, true)};
  FormatPanels& inputs = main_window.InputPanels();
  for (std::size_t i = 0; i < std::size(sheets); ++i) {
    if (i >= inputs.size()) inputs.push_back(main_window.CreateFormatPanel(MainWindow::FormatKind::Input));
    inputs[i]->LoadFormat(sheets[i]);
  }
  main_window.LayoutFormatList(inputs);
  FormatPanels& outputs = main_window.OutputPanels();
  for (std::size_t i = 0; i < std::size(pieces); ++i) {
    if (i >= outputs.size()) outputs.push_back(main_window.CreateFormatPanel(MainWindow::FormatKind::Output));
    outputs[i]->LoadFormat(pieces[i]);
  }
  main_window.LayoutFormatList(outputs);
  main_window.SetModified(false);
}

// A main scheme of three sheets for the sample document, the first one selected and edited by
// hand: a piece too wide for the rest it was dropped on (pink) and a piece turned although its
// format may not be turned (yellow).
void FillMainScheme(MainWindow& main_window) {
  main_window.CutWidth().SetValue(4);
  // The information window lists the leftovers of at least 300 x 200.
  main_window.ShowKeepOffcutsFrom({300, 200});
  const FormatPanels& inputs = main_window.InputPanels();
  const FormatPanels& outputs = main_window.OutputPanels();
  const auto ref = [](const FormatPanel* panel) { return SourceReference(&panel->Model()); };
  const auto sheet = [&](const FormatPanel* input, std::int32_t count, OneCutDescriptions cuts) {
    ShortPaperDescription description;
    description.Format = ref(input);
    description.Count = count;
    description.Cuts() = std::move(cuts);
    return description;
  };
  const ObjectReference door = ref(outputs[0]);   // 720 x 560
  const ObjectReference shelf = ref(outputs[1]);  // 600 x 400, not to be turned
  const ObjectReference side = ref(outputs[2]);   // 2070 x 580
  ShortSchemeDescription scheme;
  scheme.push_back(sheet(inputs[0], 2, {{side, false, false}, {}, {door, false, false}, {shelf, false, false}, {}, {}, {}}));
  scheme.push_back(sheet(inputs[0], 1,
                         {{door, false, true}, {door, false, false}, {door, false, false}, {}, {}, {}, {door, false, false},
                          {}, {}}));
  scheme.push_back(sheet(inputs[1], 1, {{shelf, false, false}, {shelf, false, false}, {}, {}, {shelf, false, false}, {}, {}}));
  main_window.LoadMainScheme(scheme, true);

  SheetWidget* edited = main_window.MainScheme().front().get();
  main_window.SelectSheet(edited);
  RestWidget* root = edited->RootRest();
  // The door is 4 wider than the 716 left beside the side panel.
  root->SideRest()->DropObject(outputs[0]);
  RestWidget* below = root->LowerRest()->LowerRest();
  below->DropObject(outputs[1]);
  below->Piece()->ToggleRotation();
  main_window.SetModified(true);
}

// Runs a search of generator from button and waits until its results are shown. A search that has
// not found all it was asked for after a few seconds is stopped, keeping what it found. False when
// the run does not end at all.
bool RunSearch(GeneratorWindow& generator, QPushButton* button) {
  constexpr qint64 kStopAfter = 4000;
  constexpr qint64 kGiveUpAfter = 60000;
  generator.onGenerateClick(button);
  QElapsedTimer clock;
  clock.start();
  bool stopped = false;
  while (generator.RunState() != GeneratorWindow::kIdle) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(10);
    if (!stopped && clock.elapsed() > kStopAfter) {
      generator.onGenerateClick(button);
      stopped = true;
    }
    if (clock.elapsed() > kGiveUpAfter) {
      std::fprintf(stderr, "The search did not end\n");
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  QTemporaryDir config_home;
  qputenv("XDG_CONFIG_HOME", config_home.path().toUtf8());
  QApplication application(argc, argv);
  if (argc != 2 || !config_home.isValid()) {
    std::fprintf(stderr, "Usage: trimora-screenshots OUTPUT_FOLDER\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);
  QApplication::setApplicationName("Trimora");
  QApplication::setWindowIcon(AppIcon());
  Languages();
  // No question may stop the run; none is expected.
  ScriptedDialogs dialogs;
  ScopedAppDialogs scoped_dialogs(dialogs);

  bool saved = true;
  for (const char* language : {"English", "Ukrainian", "Russian"}) {
    const QString suffix = QString::fromLatin1(language).toLower();
    // The 2500 x 1250 is a remnant kept in the library.
    WriteLibraryFile(ConfigFilePath(kFormatsLibraryFileName, true),
                     {{600, 400}, {720, 560}, {1220, 2440}, {2070, 580}, {2500, 1250}, {2800, 2070}},
                     LibraryLabels(6), LibraryRemnants{false, false, false, false, true, false});

    MainWindow main_window;
    main_window.ApplyLanguage(language);
    // What a first start shows: the empty lists say what goes in them.
    main_window.show();
    saved &= Save(main_window, folder, "main-empty-" + suffix);
    FillSampleDocument(main_window);
    saved &= Save(main_window, folder, "main-" + suffix);
    // The smallest window: the lists scroll sideways rather than cut a number.
    const QSize usual = main_window.size();
    main_window.resize(main_window.minimumSize());
    saved &= Save(main_window, folder, "main-smallest-" + suffix);
    main_window.resize(usual);
    // The File menu under its title, with its mnemonics.
    main_window.fileMenu->popup(main_window.menuBar()->mapToGlobal(QPoint(0, main_window.menuBar()->height())));
    saved &= Save(*main_window.fileMenu, folder, "main-file-menu-" + suffix);
    main_window.fileMenu->hide();

    LibraryWindow library(&main_window, MainWindowListDrop(main_window), *main_window.libraryWindowAction);
    main_window.SetLibraryWindow(&library);
    library.show();
    library.entryList->setCurrentRow(2);
    saved &= Save(library, folder, "library-" + suffix);
    library.entryMenu->popup(library.entryList->viewport()->mapToGlobal(QPoint(20, 40)));
    saved &= Save(*library.entryMenu, folder, "library-menu-" + suffix);
    library.entryMenu->hide();

    AboutBox about(&main_window);
    about.PlaceOver(main_window);
    about.show();
    saved &= Save(about, folder, "about-" + suffix);
    about.hide();

    // The generator after a scheme run, the information window following its selected scheme,
    // the menu of a found scheme, and the generator after a sheet run. A fixed seed gives the
    // same pictures every time the machine is fast enough to find the same results.
    // Each language starts from the design sizes, not from the last language's state files.
    QFile::remove(QString::fromStdString(ConfigFilePath("sif.kvq", false)));
    QFile::remove(QString::fromStdString(ConfigFilePath("gsf.kvq", false)));
    QFile::remove(QString::fromStdString(ConfigFilePath("gof.kvq", false)));
    SchemeInfoWindow information(&main_window, &main_window);
    GeneratorWindow generator(&main_window);
    main_window.SetInformationWindow(&information);
    main_window.SetGeneratorWindow(&generator);
    generator.SetFormats(&main_window);
    generator.SetInformationWindow(&information);
    generator.SetSeedForTests(20240607);
    // The information window opens sized to what it shows and grows with the scheme found.
    information.show();
    generator.show();
    // Every finished result qualifies. The sample's schemes all cut the same sheets and pieces, so
    // one scheme is asked for; the sheets differ, so three of them.
    generator.resultCountEdit->setText("1");
    generator.maxOffcutsEdit->setText("100");
    saved &= RunSearch(generator, generator.generateSchemesButton);
    saved &= Save(generator, folder, "generator-schemes-" + suffix);
    saved &= Save(information, folder, "information-" + suffix);
    if (!generator.Results().empty()) {
      FoundSchemePanel* scheme = generator.Results().front();
      generator.PopupContext(scheme);
      generator.resultMenu->popup(scheme->mapToGlobal(QPoint(40, 40)));
      saved &= Save(*generator.resultMenu, folder, "generator-menu-" + suffix);
      generator.resultMenu->hide();
    }
    generator.SelectInputPanel(main_window.InputPanels().front());
    generator.resultCountEdit->setText("3");
    saved &= RunSearch(generator, generator.generateSheetsButton);
    saved &= Save(generator, folder, "generator-sheets-" + suffix);
    // The optimizer's plans for two seconds, with its progress in the status bar.
    generator.resultCountEdit->setText("3");
    generator.timeLimitEdit->setText("2");
    saved &= RunSearch(generator, generator.optimizeButton);
    saved &= Save(generator, folder, "generator-optimize-" + suffix);
    information.hide();
    generator.hide();
    // The main scheme's numbered thumbnails, and the information window opened on it.
    main_window.resize(1180, 720);
    FillMainScheme(main_window);
    saved &= Save(main_window, folder, "main-scheme-" + suffix);
    generator.SetInformationWindow(nullptr);
    information.show();
    main_window.RefreshInformationWindow();
    saved &= Save(information, folder, "information-main-" + suffix);
    // A saw of three stages without trim cuts, its first cuts along the length and no waste strip
    // under 50: the sheets that break these rules are flagged in the strip, in the figures, in the
    // information window and in the generator's results.
    main_window.ShowSawRules({3, false, FirstCutSide::Length, 50});
    main_window.RefreshInformationWindow();
    saved &= Save(main_window, folder, "main-saw-rules-" + suffix);
    saved &= Save(information, folder, "information-saw-rules-" + suffix);
    information.hide();
    generator.show();
    // The random search ignores the rules: its schemes and sheets say which of them they break.
    generator.resultCountEdit->setText("1");
    saved &= RunSearch(generator, generator.generateSchemesButton);
    saved &= Save(generator, folder, "generator-saw-rules-" + suffix);
    generator.hide();
    main_window.ShowSawRules({});
    // The optimizer's plans beside the job's proven lower bound, and the information window on
    // the best of them made the main scheme. The second board is plain stock here: a job with
    // remnants has no bound.
    main_window.onClearScheme();
    main_window.InputPanels()[1]->LoadFormat(InFormat(GeneralFormat({2500, 1250}, 4, false, nullptr), 0));
    generator.SetInformationWindow(&information);
    generator.show();
    generator.resultCountEdit->setText("3");
    generator.timeLimitEdit->setText("2");
    saved &= RunSearch(generator, generator.optimizeButton);
    saved &= Save(generator, folder, "generator-bound-" + suffix);
    generator.onSetAsMainScheme();
    generator.hide();
    generator.SetInformationWindow(nullptr);
    information.show();
    main_window.RefreshInformationWindow();
    // The main window works the bound out in the background.
    QElapsedTimer bound_clock;
    bound_clock.start();
    while (!information.ShownBound() && bound_clock.elapsed() < 10000) {
      QApplication::processEvents(QEventLoop::AllEvents, 50);
      QThread::msleep(10);
    }
    saved &= Save(information, folder, "information-bound-" + suffix);
    information.hide();
  }
  Languages().SetLanguage("");
  return saved ? 0 : 1;
}
