#pragma once
// One window showing every display control in its main states: a 3-D label of each
// style, a shaped button up and down, the question counter, a balloon of each style
// and corner, and the report's progress bar at 0, 33 and 100 %. The shaped button shows
// its hint as the program's balloon, live.
#include "platform/vcl/Forms.h"

class TGalleryWindow : public vcl::TForm {
  Q_OBJECT
 public:
  explicit TGalleryWindow(QWidget* owner = nullptr);

 private:
  void AddLabels(QWidget* page);
  void AddButtons(QWidget* page);
  void AddCounter(QWidget* page);
  void AddBalloons(QWidget* page);
  void AddProgressBars(QWidget* page);
  void AddHelpCloud();
};
