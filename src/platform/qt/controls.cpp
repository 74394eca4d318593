/*
 * Builds the Qt widget for one control of a window description. createControl() lets
 * createWidget() pick the class by kind, then applies what every kind shares: object name, pixel
 * geometry, font, enabled state and colours. The parent passed in owns the result. Labels are
 * LabelControls, which paint their own text and border from the palette, alignment and wrap flag
 * set here.
 */
#include "platform/qt/controls.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTextOption>

#include "platform/qt/fonts.h"
#include "platform/qt/qt_text.h"

namespace tambril::qt {
namespace {

// Text always starts at the top of its box. Left shares the last return with a value outside the
// enum.
Qt::Alignment alignmentOf(layout::Align align) {
  switch (align) {
    case layout::Align::Center: return Qt::AlignHCenter | Qt::AlignTop;
    case layout::Align::Right: return Qt::AlignRight | Qt::AlignTop;
    case layout::Align::Left: break;
  }
  return Qt::AlignLeft | Qt::AlignTop;
}

// For an enabled control only: a disabled push button or edit box keeps the style's grayed
// colours, so it looks disabled.
void setEnabledColour(QPalette& palette, QPalette::ColorRole role, const QColor& c) {
  palette.setColor(QPalette::Active, role, c);
  palette.setColor(QPalette::Inactive, role, c);
}

// Text and background colours go to the roles each kind of widget paints with.
void applyColours(QWidget& w, const layout::ControlDesc& desc) {
  // Starting from the widget's own palette keeps the style's colours in the roles that no case
  // below sets.
  QPalette palette = w.palette();
  const QColor text = colour(desc.textColor), back = colour(desc.backColor);
  switch (desc.kind) {
    case layout::ControlKind::PushButton:
      setEnabledColour(palette, QPalette::Button, back);
      setEnabledColour(palette, QPalette::ButtonText, text);
      break;
    case layout::ControlKind::EditBox:
      setEnabledColour(palette, QPalette::Base, back);
      setEnabledColour(palette, QPalette::Text, text);
      break;
    case layout::ControlKind::RadioButton:
    case layout::ControlKind::CheckBox:
      // Buttons fill their background with the Button role; their caption uses WindowText.
      palette.setColor(QPalette::Button, back);
      palette.setColor(QPalette::ButtonText, text);
      [[fallthrough]];
    case layout::ControlKind::GroupBox:
    case layout::ControlKind::Label:
      palette.setColor(QPalette::Window, back);
      palette.setColor(QPalette::WindowText, text);
      // A group box is not filled, because it lies over the controls it frames and its background
      // would paint over them.
      w.setAutoFillBackground(desc.kind != layout::ControlKind::GroupBox);
      break;
  }
  w.setPalette(palette);
}

QWidget* createWidget(const layout::ControlDesc& desc, QWidget* parent) {
  const QString caption = fromUtf8(desc.caption);
  switch (desc.kind) {
    case layout::ControlKind::PushButton: {
      auto* button = new QPushButton(caption, parent);
      button->setDefault(desc.defaultButton);
      return button;
    }
    case layout::ControlKind::RadioButton: {
      auto* radio = new StateRadioButton(caption, parent);
      // Qt's radio buttons exclude each other by default: checking one would uncheck its siblings
      // under the same parent, those of another pair included.
      radio->setAutoExclusive(false);  // the core sets each button of a pair
      return radio;
    }
    case layout::ControlKind::CheckBox: return new StateCheckBox(caption, parent);
    case layout::ControlKind::GroupBox: {
      auto* group = new QGroupBox(caption, parent);
      // A frame only: clicks reach the controls it frames, which lie beneath it.
      group->setAttribute(Qt::WA_TransparentForMouseEvents);
      return group;
    }
    case layout::ControlKind::EditBox: {
      // An edit box has no caption of its own, so the description's caption becomes its initial
      // text.
      auto* edit = new QLineEdit(caption, parent);
      edit->setFrame(desc.bordered);
      return edit;
    }
    case layout::ControlKind::Label: {
      auto* label = new LabelControl(caption, desc.bordered, parent);
      label->setAlignment(alignmentOf(desc.align));
      label->setWordWrap(desc.wraps);
      return label;
    }
  }
  // Reached only by a kind without a case above. createControl() uses the result unchecked, so a
  // new kind needs its own case here.
  return nullptr;
}

}  // namespace

LabelControl::LabelControl(const QString& text, bool bordered, QWidget* parent)
    : QLabel(text, parent), bordered_(bordered) {
  // paintEvent() draws the text inside the contents rectangle, so these margins keep it off the
  // border line.
  if (bordered_) setContentsMargins(2, 1, 2, 1);
}

void LabelControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QTextOption option(alignment());
  option.setWrapMode(wordWrap() ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(QRectF(contentsRect()), text(), option);
  if (bordered_) {
    painter.setPen(Qt::black);
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height. For a label
    // of 100 by 20 the rectangle becomes 99 by 19, and the right line falls on x = 99, the last
    // visible column.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

QWidget* createControl(const layout::ControlDesc& desc, QWidget* parent) {
  QWidget* w = createWidget(desc, parent);
  w->setObjectName(fromUtf8(desc.name));
  w->setGeometry(desc.x, desc.y, desc.width, desc.height);
  w->setFont(fontFor(desc.font));
  w->setEnabled(!desc.disabledAtStart);
  applyColours(*w, desc);
  return w;
}

}  // namespace tambril::qt
