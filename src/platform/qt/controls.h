#pragma once
// The widgets of a window description: one per control of the layout, placed at its pixel
// geometry in the client area (no layout manager, so nothing moves when the window is resized).

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "formats/window_layout.h"

namespace tambril::qt {

// Radio buttons and check boxes show only what the core sets: a click is reported but leaves
// the state as it was.
class StateRadioButton final : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  void nextCheckState() override {}
};

class StateCheckBox final : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  void nextCheckState() override {}
};

// A static text at the top of its box, optionally with a thin black border, wrapping long text
// at word boundaries or, for a run without blanks, anywhere.
class LabelControl final : public QLabel {
 public:
  LabelControl(const QString& text, bool bordered, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool bordered_;
};

// Creates the control with its caption, geometry, colours, font and flags. Its objectName is
// the control's name.
QWidget* createControl(const layout::ControlDesc& desc, QWidget* parent);

}  // namespace tambril::qt
