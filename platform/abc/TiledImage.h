#pragma once
// A picture control whose bitmap is repeated from the top left over the whole control.
#include "platform/vcl/ExtCtrls.h"

namespace abc {

class TTiledImage : public vcl::TImage {
  Q_OBJECT
 public:
  explicit TTiledImage(QWidget* parent = nullptr);

 protected:
  void Paint() override;
};

}  // namespace abc
