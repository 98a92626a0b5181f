// FittedColumns: keeps the columns of a grid or a tree view at least as wide as their texts (the
// header's and the cells') and shares the view's spare width among them, so that a wider window
// widens the columns and no column ever shows its text cut. Used by the information window for
// its two grids and its cut list.
//
// Each column has its own width: the width of its texts, or the wider width the user dragged it
// to (or a state file gave it). The columns stand at their own widths; when the view is wider than
// their sum, the spare is shared among them in proportion to their own widths, and the view
// scrolls when it is narrower. A column dragged narrower than its texts stops at their width.
#pragma once

#include <QObject>
#include <vector>

class QAbstractItemView;
class QHeaderView;
class QWidget;

class FittedColumns : public QObject {
 public:
  // view: a table view (the horizontal header's columns) or a tree view (its header's); the view
  // owns this object. The header's sections become user-resizable and the last section no longer
  // stretches: this object does the sharing.
  explicit FittedColumns(QAbstractItemView& view);

  // Measures every column's texts again (after the cells or the header texts changed) and lays
  // the columns out anew.
  void Refit();
  // The width column's texts need: the header's text and the widest cell the view measures.
  int TextWidth(int column) const;
  // Column's own width: TextWidth, or the wider width the user or a state file gave it.
  int OwnWidth(int column) const;
  // The width the view takes to show every column at its own width: the columns, the view's frame
  // and its vertical scroll bar when it shows one.
  int NeededWidth() const;
  // Sets every column to its own width, without its share of the spare: what a state file is to
  // keep, so that a restored view shares its spare anew.
  void ShowOwnWidths();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Sets the columns to their own widths plus their shares of the viewport's spare width.
  void Share();
  // A column's edge moved by the user, or a width set from outside (a state file).
  void ColumnResized(int column, int new_width);
  void SetWidth(int column, int width);
  // Makes the vectors as long as the header has columns.
  void MatchColumnCount();

  QAbstractItemView& view_;
  QHeaderView& header_;
  // The viewport whose resizes share the spare width out. Kept apart from view_ because the viewport
  // still sends events while the view around it is being destroyed, when view_ may not be asked.
  QWidget* viewport_;
  std::vector<int> text_widths_;
  // The user's or the state file's width less the share the column had then; 0 for none.
  std::vector<int> chosen_widths_;
  // The share of the spare each column got when it was last shared.
  std::vector<int> shares_;
  // The viewport width the spare was last shared for. A viewport whose width stays (one that only
  // gains or loses a horizontal scroll bar while the user drags an edge) keeps the widths.
  int shared_width_ = -1;
  // True while this object sets the widths itself.
  bool setting_ = false;
};
