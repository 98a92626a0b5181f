// FoundSchemePanel: one found scheme in the generator window's left-hand list, a light-green
// square with the scheme's figures in its middle: sheet patterns, boards to cut and off-cuts, the
// saw's cuts and the largest leftover, so that results of equal waste can be told apart. It rebuilds its own
// Scheme from the description it was made with and keeps one FoundSheetPanel per sheet entry, which it shows
// in the window's sheets box while it is selected and hides otherwise. Pressing the mouse on it selects it
// (its click handler) and starts a drag onto the main window; it gives the main window the scheme's
// description. A double-click runs its double-click handler (the window makes it the main scheme).
// A plan of the optimizer shows under its figures how it stands against the job's proven lower
// bound once the run has ended (SetLowerBound; report/LowerBoundText.h).
#pragma once

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/MultiLanguageSupport.h"
#include "engine/SawRules.h"
#include "engine/ShortSchemeDescription.h"
#include "search/optimizer/LowerBound.h"
#include "ui/generator/ResultPanel.h"
#include "ui/common/SchemeDragSource.h"
#include "ui/generator/FoundSheetPanel.h"

class QLabel;
class QMenu;
class ResultList;
class Scheme;

class FoundSchemePanel : public ResultPanel, public SchemeDragSource {
  Q_OBJECT

 public:
  using ClickHandler = std::function<void(FoundSchemePanel* panel)>;

  static constexpr int kLeft = 15;
  static constexpr int kWidthReserve = 50;
  static constexpr int kDragPictureWidth = 120;

  // Made in parent (schemeResultsList's content) from description; sheets_box (sheetResultsList, borrowed, must
  // outlive the panel) is where its sheets are shown while it is selected. The references of
  // description must name live sources (REQUIRES, as Scheme::Rebuild).
  FoundSchemePanel(QWidget* parent, const ShortSchemeDescription& description, ResultList* sheets_box);
  // Frees its sheet panels (also those shown in the sheets box) and the scheme.
  ~FoundSchemePanel() override;

  // Switching on lifts the colour by 32 per channel, shows the sheets in the sheets box and arranges
  // them; switching off takes the lift off and the sheets out of the box. The same state again
  // changes nothing.
  void SetSelected(bool on);
  bool Selected() const { return selected_; }
  // Width := the parent's width - 50, height := heightForWidth; the label centred; the sheets
  // arranged when selected.
  void ArrangeScheme();
  // Stacks the sheets in the sheets box (its layout keeps them 15 pixels apart), keeping the box's
  // relative scroll position.
  void ArrangeSheets();
  // The menu of the panel and of its sheets, and the handler run before it opens. Not owned.
  void SetPopup(QMenu* menu, ContextHandler handler) override;
  // Run when the mouse goes down on the panel (the start of its drag); may be empty.
  void SetClickHandler(ClickHandler handler) { click_handler_ = std::move(handler); }
  // Run on a double-click, after the click handler of its first press; may be empty.
  void SetDoubleClickHandler(ClickHandler handler) { double_click_handler_ = std::move(handler); }
  // The job's saw rules: the label counts and names the sheets that break them, each sheet's label
  // says which. Default rules at start.
  void SetSawRules(const SawRules& rules);
  // The lower bound of the job the scheme was planned for; complete: the scheme cuts every required
  // piece of that job. The label shows the scheme against it from now on.
  void SetLowerBound(const LowerBound& bound, bool complete);
  // The description the panel was made with, as the search found it.
  const ShortSchemeDescription& Found() const { return found_; }

  // The description of the scheme, for drops and printing.
  ShortSchemeDescription Describe() const;
  ShortSchemeDescription SchemeDescription() const override { return Describe(); }
  std::optional<LowerBound> JobBound() const override { return bound_; }
  const Scheme& SchemeOf() const { return *scheme_; }
  // The sheet panels, one per sheet entry, in order.
  const FoundSheetPanels& Sheets() const { return sheets_; }
  QLabel* Label() const { return label_; }
  QColor Colour() const { return colour_; }

  // Square, unless its figures need more room (a lower-bound line with its note in a narrow list):
  // the list's layout gives it its width and takes the height from here.
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void LeftButtonPressed() override;
  void LeftButtonDoubleClicked() override;

 private:
  class LanguageChange : public LanguageChangeEvent {
   public:
    explicit LanguageChange(FoundSchemePanel& panel) : panel_(panel) {}
    void LanguageChanged() override;

   private:
    FoundSchemePanel& panel_;
  };

  void SetColour(const QColor& colour);
  void CentreLabel();

  bool selected_ = false;
  ResultList* sheets_box_;
  QLabel* label_;
  LanguageChange language_{*this};
  FoundSheetPanels sheets_;
  std::unique_ptr<Scheme> scheme_;
  QColor colour_;
  ClickHandler click_handler_;
  ClickHandler double_click_handler_;
  ShortSchemeDescription found_;
  SawRules saw_rules_;
  std::optional<LowerBound> bound_;
  bool complete_ = false;
};

// The panels of the last run, in list order (best first).
using FoundSchemePanels = std::vector<FoundSchemePanel*>;
