#include "ui/GeneratedSchemeDrops.h"

#include "engine/MultiLanguageSupport.h"
#include "ui/Dialogs.h"
#include "ui/SimpleVisualScheme.h"
#include "ui/TForm1.h"
#include "ui/VisualPaper.h"

namespace {

QString Tr(const char* key) { return QString::fromStdString(Translate(key)); }

}  // namespace

void InstallGeneratedSchemeDrops(TForm1& main_window) {
  TForm1* window = &main_window;
  main_window.Panel2Drop = [window](QObject* source) {
    auto* scheme = qobject_cast<SimpleVisualScheme*>(source);
    if (scheme == nullptr) return;
    if (!window->DescribeMainScheme().empty() &&
        AppDialogs().YesNo(window, Tr("Are you sure you want to replace current main Scheme?"), Tr("Warning")) !=
            Dialogs::Answer::Yes) {
      return;
    }
    window->LoadMainScheme(scheme->Describe(), true);
    window->SetModified(true);
  };
  main_window.ScrollBox3Drop = [window](QObject* source, int) {
    // Without sheet widgets there are no thumbnails to insert between: everything goes to the end.
    if (auto* scheme = qobject_cast<SimpleVisualScheme*>(source)) {
      window->LoadMainScheme(scheme->Describe(), false);
    } else if (auto* sheet = qobject_cast<VisualPaper*>(source)) {
      ShortSchemeDescription added;
      added.push_back(sheet->Describe());
      // Sheets found in sheet mode have count 0; one sheet is cut to a dropped pattern at least.
      if (added.front().Count == 0) added.front().Count = 1;
      window->LoadMainScheme(added, false);
    } else {
      return;
    }
    window->SetModified(true);
  };
}
