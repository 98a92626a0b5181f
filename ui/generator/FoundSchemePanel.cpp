#include "ui/generator/FoundSchemePanel.h"

#include <QLabel>
#include <string>

#include "engine/CutWidth.h"
#include "engine/LargestLeftover.h"
#include "engine/RemnantUse.h"
#include "engine/Scheme.h"
#include "engine/SchemeFigures.h"
#include "report/CutList.h"
#include "report/SawRuleSheets.h"
#include "report/LowerBoundText.h"
#include "ui/common/SchemeColours.h"
#include "ui/generator/ResultList.h"

namespace {

constexpr const char* kNoBreakSpace = "\u00A0";
// Pixels the label leaves free at the panel's side and above and below it.
constexpr int kLabelSideMargin = 2;
constexpr int kLabelEndMargin = 6;

}  // namespace

FoundSchemePanel::FoundSchemePanel(QWidget* parent, const ShortSchemeDescription& description,
                                   ResultList* sheets_box)
    : ResultPanel(parent, kDragPictureWidth),
      sheets_box_(sheets_box),
      scheme_(std::make_unique<Scheme>()),
      found_(description) {
  setObjectName("FoundSchemePanel");
  setFrameShape(QFrame::Box);
  // Its own colour, not the list's background that children take by default.
  setBackgroundRole(QPalette::Window);
  setAutoFillBackground(true);
  SetColour(SchemeGreen());
  move(kLeft, y());
  scheme_->Rebuild(description);
  label_ = new QLabel(this);
  label_->setObjectName("Label");
  label_->setAlignment(Qt::AlignCenter);
  label_->setWordWrap(true);
  // The label belongs to the panel: a press on it selects and drags the panel.
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  Languages().AddListener(&language_);
  ArrangeScheme();
  // The sheets wait on the panel, hidden, until it is selected.
  for (const ShortPaperDescription& sheet : description) {
    auto* panel = new FoundSheetPanel(this, sheet);
    panel->hide();
    sheets_.push_back(panel);
  }
}

FoundSchemePanel::~FoundSchemePanel() {
  Languages().RemoveListener(&language_);
  // Sheets shown in the sheets box belong to its content there; take them back to delete them.
  for (FoundSheetPanel* sheet : sheets_) delete sheet;
  sheets_.clear();
}

void FoundSchemePanel::LanguageChange::LanguageChanged() {
  std::string text = panel_.scheme_->Text();
  // Only a scheme that cuts remnants says so.
  const RemnantUse remnants = RemnantUseOf(*panel_.scheme_);
  if (remnants.Sheets > 0) text += "\n" + RemnantUseText(remnants);
  // The figures that tell plans of equal waste apart; an empty panel has none.
  if (!panel_.scheme_->Papers.empty()) {
    text += "\n" + Translate("Cuts") + ": " + std::to_string(SchemeCutTotals(*panel_.scheme_).Cuts);
    const FormatRectangle leftover = LargestLeftover(*panel_.scheme_);
    std::string size = leftover.IsEmpty() ? std::string(kNoFigureText) : leftover.Text();
    // A narrow panel wraps the line before the size, never inside it.
    for (std::size_t blank = size.find(' '); blank != std::string::npos; blank = size.find(' ', blank)) {
      size.replace(blank, 1, kNoBreakSpace);
    }
    text += "\n" + Translate("Largest leftover") + ": " + size;
  }
  // The trees were rebuilt with the current width of cut.
  const std::string rule_breaking =
      SawRuleSheetsText(FindSawRuleSheets(*panel_.scheme_, panel_.saw_rules_, CurrentCutWidth()));
  if (!rule_breaking.empty()) text += "\n" + rule_breaking;
  if (panel_.bound_) {
    const std::string bound = LowerBoundSummary(*panel_.bound_, *panel_.scheme_, panel_.complete_);
    if (!bound.empty()) text += "\n" + bound;
  }
  panel_.label_->setText(QString::fromStdString(text));
  panel_.CentreLabel();
}

void FoundSchemePanel::SetLowerBound(const LowerBound& bound, bool complete) {
  bound_ = bound;
  complete_ = complete;
  language_.LanguageChanged();
  // The line may need more room than the square gives.
  ArrangeScheme();
  updateGeometry();
}

ShortSchemeDescription FoundSchemePanel::Describe() const { return scheme_->Describe(); }

void FoundSchemePanel::SetSawRules(const SawRules& rules) {
  if (rules == saw_rules_) return;
  saw_rules_ = rules;
  language_.LanguageChanged();
  for (FoundSheetPanel* sheet : sheets_) sheet->SetSawRules(rules);
}

void FoundSchemePanel::SetColour(const QColor& colour) {
  colour_ = colour;
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, colour);
  setPalette(palette);
}

void FoundSchemePanel::SetSelected(bool on) {
  if (on == selected_) return;
  selected_ = on;
  SetColour(Lifted(colour_, on ? kSelectedLift : -kSelectedLift));
  for (FoundSheetPanel* sheet : sheets_) {
    if (on) {
      sheet->setParent(sheets_box_->Content());
      sheet->show();
    } else {
      sheet->hide();
      sheet->setParent(this);
    }
  }
  if (on) ArrangeSheets();
}

int FoundSchemePanel::heightForWidth(int width) const {
  // The label's width as CentreLabel gives it.
  const int label_width = std::min(label_->sizeHint().width(), std::max(1, width - 2 * kLabelSideMargin));
  return std::max(width, label_->heightForWidth(label_width) + 2 * kLabelEndMargin);
}

void FoundSchemePanel::ArrangeScheme() {
  const int side = std::max(1, parentWidget() != nullptr ? parentWidget()->width() - kWidthReserve : width());
  resize(side, heightForWidth(side));
  CentreLabel();
  if (selected_) ArrangeSheets();
}

void FoundSchemePanel::CentreLabel() {
  // A line wider than the panel wraps.
  const int label_width = std::min(label_->sizeHint().width(), std::max(1, width() - 2 * kLabelSideMargin));
  label_->resize(label_width, std::min(label_->heightForWidth(label_width), height()));
  label_->move((width() - label_->width()) / 2, (height() - label_->height()) / 2);
}

void FoundSchemePanel::ArrangeSheets() {
  const double relative = sheets_box_->RelativePosition();
  sheets_box_->SetPanels(sheets_);
  sheets_box_->ScrollTo(static_cast<int>(relative * sheets_box_->Range()));
}

void FoundSchemePanel::SetPopup(QMenu* menu, ContextHandler handler) {
  for (FoundSheetPanel* sheet : sheets_) sheet->SetPopup(menu, handler);
  ResultPanel::SetPopup(menu, std::move(handler));
}

void FoundSchemePanel::LeftButtonPressed() {
  // The mouse going down starts the drag, and the drag's start selects the panel.
  if (click_handler_) click_handler_(this);
}

void FoundSchemePanel::LeftButtonDoubleClicked() {
  if (double_click_handler_) double_click_handler_(this);
}

void FoundSchemePanel::resizeEvent(QResizeEvent* event) {
  ResultPanel::resizeEvent(event);
  CentreLabel();
}

