/*
 * Keeps a view's columns at least as wide as their texts and spreads the spare width over them in
 * proportion. Refit measures the texts, and Share then gives each column its own width (its text's
 * or the user's wider choice) plus a share, again whenever the viewport's width changes.
 * ColumnResized works backwards, taking the share off a dragged width to learn the user's choice.
 * The three vectors run parallel, one entry per header section.
 */
#include "ui/common/FittedColumns.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>
#include <algorithm>
#include <stdexcept>

namespace {

QHeaderView& ColumnHeaderOf(QAbstractItemView& view) {
  if (auto* table = qobject_cast<QTableView*>(&view)) return *table->horizontalHeader();
  if (auto* tree = qobject_cast<QTreeView*>(&view)) return *tree->header();
  throw std::logic_error("Only tables and trees have fitted columns");
}

}  // namespace

FittedColumns::FittedColumns(QAbstractItemView& view)
    : QObject(&view), view_(view), header_(ColumnHeaderOf(view)), viewport_(view.viewport()) {
  setObjectName(QStringLiteral("FittedColumns"));
  // Interactive sections can be dragged and obey resizeSection; a stretched last section would
  // overrule the width Share gives it.
  header_.setSectionResizeMode(QHeaderView::Interactive);
  header_.setStretchLastSection(false);
  connect(&header_, &QHeaderView::sectionResized, this, [this](int column, int, int new_width) {
    if (!setting_) ColumnResized(column, new_width);
  });
  viewport_->installEventFilter(this);
  MatchColumnCount();
}

// Columns that remain keep their entries; added ones start at 0 until Refit measures them.
void FittedColumns::MatchColumnCount() {
  const auto columns = static_cast<std::size_t>(std::max(0, header_.count()));
  text_widths_.resize(columns, 0);
  chosen_widths_.resize(columns, 0);
  shares_.resize(columns, 0);
}

void FittedColumns::Refit() {
  MatchColumnCount();
  for (std::size_t column = 0; column < text_widths_.size(); ++column) {
    const int index = static_cast<int>(column);
    text_widths_[column] = std::max({header_.sectionSizeHint(index), view_.sizeHintForColumn(index), 1});
  }
  Share();
}

int FittedColumns::TextWidth(int column) const {
  return column >= 0 && static_cast<std::size_t>(column) < text_widths_.size()
             ? text_widths_[static_cast<std::size_t>(column)]
             : 0;
}

int FittedColumns::OwnWidth(int column) const {
  const int chosen = column >= 0 && static_cast<std::size_t>(column) < chosen_widths_.size()
                         ? chosen_widths_[static_cast<std::size_t>(column)]
                         : 0;
  return std::max(TextWidth(column), chosen);
}

// Counts the columns and the frame on both sides, but no scroll bar and no row header of a table.
int FittedColumns::NeededWidth() const {
  int width = 2 * view_.frameWidth();
  for (int column = 0; column < static_cast<int>(text_widths_.size()); ++column) width += OwnWidth(column);
  return width;
}

void FittedColumns::ShowOwnWidths() {
  MatchColumnCount();
  for (int column = 0; column < static_cast<int>(text_widths_.size()); ++column) SetWidth(column, OwnWidth(column));
  std::fill(shares_.begin(), shares_.end(), 0);
  // No viewport has this width, so the next resize event shares again even if the width is
  // unchanged.
  shared_width_ = -1;
}

bool FittedColumns::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewport_ && event->type() == QEvent::Resize && viewport_->width() != shared_width_) {
    Share();
  }
  return false;
}

void FittedColumns::Share() {
  MatchColumnCount();
  const int columns = static_cast<int>(text_widths_.size());
  shared_width_ = view_.viewport()->width();
  long long own_total = 0;
  for (int column = 0; column < columns; ++column) own_total += OwnWidth(column);
  // With a viewport of 310 and own widths 100, 50 and 50, the spare 110 is shared as 55, 27 and
  // 28, giving 155, 77 and 78. When the own widths exceed the viewport, nothing is shared.
  const long long spare = std::max(0LL, shared_width_ - own_total);
  long long given = 0;
  for (int column = 0; column < columns; ++column) {
    const int own = OwnWidth(column);
    // The last column takes what the rounding left over, so the columns fill the view exactly.
    const long long share =
        own_total == 0 ? 0 : column == columns - 1 ? spare - given : spare * own / own_total;
    given += share;
    shares_[static_cast<std::size_t>(column)] = static_cast<int>(share);
    SetWidth(column, own + static_cast<int>(share));
  }
}

void FittedColumns::ColumnResized(int column, int new_width) {
  MatchColumnCount();
  if (column < 0 || static_cast<std::size_t>(column) >= text_widths_.size()) return;
  const auto index = static_cast<std::size_t>(column);
  if (new_width < text_widths_[index]) {
    // Never narrower than the texts: the edge stops there.
    chosen_widths_[index] = 0;
    shares_[index] = 0;
    SetWidth(column, text_widths_[index]);
    return;
  }
  // What lies beyond the column's share is the user's own.
  const int chosen = new_width - shares_[index];
  chosen_widths_[index] = chosen > text_widths_[index] ? chosen : 0;
}

void FittedColumns::SetWidth(int column, int width) {
  // The header emits sectionResized during resizeSection; without the flag the class's own widths
  // would be recorded as the user's.
  setting_ = true;
  header_.resizeSection(column, width);
  setting_ = false;
}
