// FoundSheetPanel: one found sheet in the generator window's right-hand box: the sheet's text on top
// and a drawing of the sheet below it, as wide as the box allows. It rebuilds its own Paper from
// the description it was made with (so the paper owns copies of its formats and takes no
// quantities). It can be dragged onto the main window's strip of sheets and gives the main window
// the sheet's description.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/MultiLanguageSupport.h"
#include "engine/SawRules.h"
#include "engine/ShortPaperDescription.h"
#include "ui/generator/ResultPanel.h"
#include "ui/common/SchemeDragSource.h"

class Paper;
class QLabel;

class FoundSheetPanel : public ResultPanel, public SheetDragSource {
  Q_OBJECT

 public:
  // The label's height; the drawing starts below it.
  static constexpr int kLabelHeight = 20;
  // The panel's left edge and the room its parent keeps beside it.
  static constexpr int kLeft = 15;
  static constexpr int kWidthReserve = 50;
  static constexpr int kDragPictureWidth = 160;

  // Made in parent (the sheets box's content, or null) from description. The references of
  // description must name live sources (REQUIRES, as Paper::Rebuild).
  FoundSheetPanel(QWidget* parent, const ShortPaperDescription& description);
  ~FoundSheetPanel() override;

  // Width := the parent's width - 50; height := trunc(AspectRatio x width + 20); the picture is
  // drawn anew for that size. A paper without a sheet size is drawn as the label alone.
  void ArrangePaper();
  // The job's saw rules: the label names those the sheet breaks before the paper's text. Default
  // rules at start.
  void SetSawRules(const SawRules& rules);
  // The description of the paper, for drops and printing.
  ShortPaperDescription Describe() const;
  ShortPaperDescription SheetDescription() const override { return Describe(); }
  const Paper& SheetPaper() const { return *paper_; }

  QLabel* Label() const { return label_; }
  QLabel* Image() const { return image_; }

  // trunc(AspectRatio x width + 20), or the label's height alone for a paper without a sheet
  // size: the sheets box's layout gives the panel its width and takes the height from here.
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  class LanguageChange : public LanguageChangeEvent {
   public:
    explicit LanguageChange(FoundSheetPanel& panel) : panel_(panel) {}
    void LanguageChanged() override;

   private:
    FoundSheetPanel& panel_;
  };

  // The label shows the saw rules the sheet breaks and the paper's text (Paper::Text) in the
  // current language, fitted to the width.
  void RefreshLabel();
  bool Drawable() const;

  std::unique_ptr<Paper> paper_;
  QLabel* image_;
  QLabel* label_;
  LanguageChange language_{*this};
  SawRules saw_rules_;
  bool arranging_ = false;
};

// The sheets of one scheme panel, in order.
using FoundSheetPanels = std::vector<FoundSheetPanel*>;
