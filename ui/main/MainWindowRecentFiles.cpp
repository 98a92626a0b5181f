// The main window's "Recent files": the list of document/RecentFiles.h kept in its state file in
// the configuration folder, shown as a submenu of File.
#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "ui/common/ConfigFolder.h"
#include "ui/common/Dialogs.h"
#include "ui/common/TranslatedText.h"
#include "ui/main/MainWindow.h"

void MainWindow::WriteRecentFiles() const {
  try {
    recent_files_.Write(ConfigFilePath(kRecentFilesFileName, true));
  } catch (const std::exception&) {
    // As for the other state files: the list is only a convenience.
  }
}

void MainWindow::RememberRecentFile(const QString& path) {
  recent_files_.Add(QFileInfo(path).absoluteFilePath().toStdString());
  WriteRecentFiles();
  RebuildRecentFilesMenu();
}

void MainWindow::RebuildRecentFilesMenu() {
  // The items go later, not at once: this may run inside the triggered signal of one of them.
  for (QAction* old_item : recentFilesMenu->actions()) {
    recentFilesMenu->removeAction(old_item);
    old_item->deleteLater();
  }
  int number = 1;
  for (const std::string& stored : recent_files_.Paths()) {
    const QString path = QString::fromStdString(stored);
    QAction* item = recentFilesMenu->addAction(QStringLiteral("&%1 %2").arg(number).arg(QFileInfo(path).fileName()));
    item->setObjectName(QStringLiteral("recentFile%1").arg(number));
    item->setToolTip(path);
    item->setData(path);
    connect(item, &QAction::triggered, this, [this, path] { OpenRecentFile(path); });
    ++number;
  }
  recentFilesMenu->setEnabled(!recent_files_.Paths().empty());
}

void MainWindow::OpenRecentFile(const QString& path) {
  if (!QFileInfo::exists(path)) {
    recent_files_.Remove(path.toStdString());
    WriteRecentFiles();
    RebuildRecentFilesMenu();
    AppDialogs().MessageBox(this, Tr("File not found") + QStringLiteral(":\n") + path + QStringLiteral("\n") +
                                      Tr("It is removed from the recent files."),
                            Tr("Error"));
    return;
  }
  ReadSchemeFile(path);
}
