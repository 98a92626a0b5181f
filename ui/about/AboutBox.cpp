#include "ui/about/AboutBox.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/MultiLanguageSupport.h"
#include "ui/about/AboutSettings.h"
#include "ui/common/AppIcon.h"
#include "ui/common/Dialogs.h"
#include "ui/common/TranslatedText.h"

namespace {

// Design sizes in pixels: the frame is never smaller than 363 by 154, which with the margins and
// the button row makes the 379 by 195 client area of the design. A longer translation widens the
// box instead of being cut off.
constexpr int kFrameWidth = 363;
constexpr int kFrameHeight = 154;
constexpr int kLogoWidth = 160;
constexpr int kLogoHeight = 62;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

QLabel* NewLabel(QWidget* parent, const char* name, Qt::Alignment alignment) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAlignment(alignment);
  return label;
}

// Blue, underlined, with the hand cursor: how the box shows that a line can be clicked.
void MakeLink(QLabel* label, const QString& text) {
  label->setText(text);
  QFont font = label->font();
  font.setUnderline(true);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(Qt::blue));
  label->setPalette(palette);
  label->setCursor(Qt::PointingHandCursor);
}

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName("AboutBox");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setWindowIcon(AppIcon());

  frame = new QFrame(this);
  frame->setObjectName("frame");
  frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  frame->setMinimumSize(kFrameWidth, kFrameHeight);

  ProgramIcon = NewLabel(frame, "ProgramIcon", Qt::AlignCenter);
  ProgramIcon->setFixedSize(kLogoWidth, kLogoHeight);
  ProgramIcon->setCursor(Qt::PointingHandCursor);

  ProductName = NewLabel(frame, "ProductName", Qt::AlignCenter);
  QFont bold = ProductName->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.25);
  ProductName->setFont(bold);
  VersionCaption = NewLabel(frame, "VersionCaption", Qt::AlignRight | Qt::AlignVCenter);
  Version = NewLabel(frame, "Version", Qt::AlignLeft | Qt::AlignVCenter);
  Version->setText(kAboutVersionText);

  ManualLabel = NewLabel(frame, "ManualLabel", Qt::AlignCenter);
  MakeLink(ManualLabel, "");

  OKButton = new QPushButton("OK", this);
  OKButton->setObjectName("OKButton");
  OKButton->setDefault(true);
  OKButton->setMinimumSize(kButtonWidth, kButtonHeight);

  // The logo on the left, name and version beside it; then the two centred pairs of a line and
  // its link.
  auto* version_row = new QHBoxLayout;
  version_row->addStretch();
  version_row->addWidget(VersionCaption);
  version_row->setSpacing(0);
  version_row->addWidget(Version);
  version_row->addStretch();
  auto* title_column = new QVBoxLayout;
  title_column->addStretch();
  title_column->addWidget(ProductName);
  title_column->addLayout(version_row);
  title_column->addStretch();
  auto* title_row = new QHBoxLayout;
  title_row->addWidget(ProgramIcon);
  title_row->addSpacing(6);
  title_row->addLayout(title_column, 1);

  auto* frame_layout = new QVBoxLayout(frame);
  frame_layout->setContentsMargins(5, 4, 8, 6);
  frame_layout->setSpacing(0);
  frame_layout->addLayout(title_row);
  frame_layout->addStretch();
  frame_layout->addWidget(ManualLabel);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 7, 8, 4);
  layout->setSpacing(5);
  layout->addWidget(frame);
  layout->addWidget(OKButton, 0, Qt::AlignHCenter);
  // The box always has the size its texts need, and the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  for (QLabel* link : {ProgramIcon, ManualLabel}) link->installEventFilter(this);
  connect(OKButton, &QPushButton::clicked, this, &AboutBox::OKButtonClick);
  // The listener sets the texts at once.
  Languages().AddListener(&language_);
}

AboutBox::~AboutBox() {
  Languages().RemoveListener(&language_);
}

void AboutBox::UpdateTexts() {
  setWindowTitle(Tr("About"));
  ProductName->setText(Tr("Trimora"));
  VersionCaption->setText(Tr("Version:"));
  ManualLabel->setText(Tr("User manual"));
}

void AboutBox::PlaceOver(const QWidget& main_window) {
  UpdateTexts();
  adjustSize();
  const QRect main_frame = main_window.frameGeometry();
  QSize box_frame = frameGeometry().size();
  // Until the box has been shown once the window manager has not told its frame; it gets the same
  // frame as the main window, so that one stands in for it.
  if (box_frame == size()) box_frame += main_frame.size() - main_window.size();
  // Integer division truncates toward zero, also when the main window is the smaller one.
  move(main_frame.left() + (main_frame.width() - box_frame.width()) / 2,
       main_frame.top() + (main_frame.height() - box_frame.height()) / 2);
}

void AboutBox::Execute(const QWidget& main_window) {
  const FocusReturn focus_return;
  PlaceOver(main_window);
  PlaceInFront(*this);
  exec();
}

void AboutBox::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void AboutBox::FormShow() {
  UpdateTexts();
  // Drawn for the screen the box opens on, so the logo stays sharp at any scale.
  ProgramIcon->setPixmap(ProductLogo(kLogoWidth, kLogoHeight, devicePixelRatioF()));
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
  // A click is a left-button release over the control it was pressed on.
  if (event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const auto* control = qobject_cast<QWidget*>(watched);
    if (mouse->button() == Qt::LeftButton && control != nullptr &&
        control->rect().contains(mouse->position().toPoint())) {
      if (watched == ProgramIcon || watched == ManualLabel) emit ManualRequested();
    }
  }
  return QDialog::eventFilter(watched, event);
}

void AboutBox::OKButtonClick() { accept(); }
