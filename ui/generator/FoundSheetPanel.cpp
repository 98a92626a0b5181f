#include "ui/generator/FoundSheetPanel.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "engine/CutWidth.h"
#include "engine/Paper.h"
#include "report/SawRuleSheets.h"
#include "report/printing/PieceLabelCanvas.h"
#include "report/printing/QPainterCanvas.h"
#include "ui/common/SchemeColours.h"

FoundSheetPanel::FoundSheetPanel(QWidget* parent, const ShortPaperDescription& description)
    : ResultPanel(parent, kDragPictureWidth), paper_(std::make_unique<Paper>()) {
  setObjectName("FoundSheetPanel");
  setFrameShape(QFrame::NoFrame);
  move(kLeft, y());
  paper_->Rebuild(description);
  image_ = new QLabel(this);
  image_->setObjectName("Image");
  image_->move(0, kLabelHeight);
  label_ = new QLabel(this);
  label_->setObjectName("Label");
  label_->move(0, 0);
  ArrangePaper();
  Languages().AddListener(&language_);
}

FoundSheetPanel::~FoundSheetPanel() {
  Languages().RemoveListener(&language_);
}

void FoundSheetPanel::LanguageChange::LanguageChanged() {
  panel_.RefreshLabel();
}

void FoundSheetPanel::RefreshLabel() {
  // The whole text is the tooltip; the label shows what fits, cut off with an ellipsis.
  std::string text = paper_->Text();
  // The saw rules the sheet breaks come first, so that a narrow label still shows them. The trees
  // were rebuilt with the current width of cut.
  const std::string breaches =
      SawRuleBreachText(FindSawRuleBreaches(*paper_, saw_rules_, CurrentCutWidth()), saw_rules_, "; ");
  if (!breaches.empty()) text = breaches + "; " + text;
  const QString shown = QString::fromStdString(text);
  setToolTip(shown);
  label_->setGeometry(0, 0, width(), kLabelHeight);
  label_->setText(label_->fontMetrics().elidedText(shown, Qt::ElideRight, width()));
}

void FoundSheetPanel::SetSawRules(const SawRules& rules) {
  if (rules == saw_rules_) return;
  saw_rules_ = rules;
  RefreshLabel();
}

ShortPaperDescription FoundSheetPanel::Describe() const {
  return paper_->Describe();
}

bool FoundSheetPanel::Drawable() const {
  return paper_->Format != nullptr && paper_->Format->Rect.Width > 0 && paper_->Format->Rect.Height > 0;
}

int FoundSheetPanel::heightForWidth(int width) const {
  // Conversions to pixels truncate toward zero.
  return Drawable() ? static_cast<int>(paper_->AspectRatio() * width + kLabelHeight) : kLabelHeight;
}

void FoundSheetPanel::ArrangePaper() {
  if (arranging_) return;
  arranging_ = true;
  const int parent_width = parentWidget() != nullptr ? parentWidget()->width() : width() + kWidthReserve;
  const int panel_width = std::max(1, parent_width - kWidthReserve);
  const bool drawable = Drawable();
  const int panel_height = heightForWidth(panel_width);
  setGeometry(kLeft, y(), panel_width, panel_height);
  RefreshLabel();

  const int image_height = panel_height - kLabelHeight;
  if (drawable && image_height > 0) {
    // Drawn at the screen's own resolution, so the sheet stays sharp at any scaling; the painter
    // still works in the panel's units.
    const qreal pixel_ratio = devicePixelRatioF();
    QPixmap picture(QSize(panel_width, image_height) * pixel_ratio);
    picture.setDevicePixelRatio(pixel_ratio);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(SchemeGreen());
    painter.fillRect(QRect(0, 0, panel_width, image_height), SchemeGreen());
    QPainterCanvas canvas(painter);
    // A piece's text keeps within its piece, shortened or left out, so that the texts of small
    // pieces never run over each other.
    PieceLabelCanvas fitted(canvas, painter);
    paper_->Draw(fitted, panel_width, panel_height, 0, 0);
    painter.end();
    image_->setPixmap(picture);
    image_->setGeometry(0, kLabelHeight, panel_width, image_height);
    image_->show();
  } else {
    image_->setPixmap(QPixmap());
    image_->hide();
  }
  arranging_ = false;
}

void FoundSheetPanel::resizeEvent(QResizeEvent* event) {
  ResultPanel::resizeEvent(event);
  ArrangePaper();
}

