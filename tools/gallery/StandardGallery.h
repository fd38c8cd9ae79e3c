#pragma once
// One window showing the class library's standard controls in their main states:
// bit buttons with each glyph layout, default, disabled and with answer colours;
// speed buttons of a group with one down; radio buttons and check boxes in group
// boxes; labels of each alignment, disabled and transparent; bevels; and a notebook
// whose pages, each with a tiled background, the speed buttons switch.
#include "platform/vcl/Forms.h"

class TStandardGallery : public vcl::TForm {
  Q_OBJECT
 public:
  explicit TStandardGallery(QWidget* parent = nullptr);

 private:
  void AddBitButtons();
  void AddChoices();
  void AddLabels();
  void AddNotebook();
};
