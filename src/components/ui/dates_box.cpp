/*
 * Puts list boxes and combo boxes behind the one container interface that a CDates fills, with
 * SetDatesContainer picking the adapter by the widget's real type and refusing other objects.
 */
#include "components/ui/dates_box.h"

#include <QComboBox>
#include <QListWidget>
#include <QPointer>

namespace tavex {

namespace {

template <typename Box>
class BoxContainer : public DatesContainer {
 public:
  explicit BoxContainer(Box* box) : box_(box) {}
  void AddItem(const std::string& text) override {
    if (box_) box_->addItem(QString::fromStdString(text));
  }

 private:
  // Turns null when the widget is destroyed, so later items are dropped instead of reaching a dead
  // box.
  QPointer<Box> box_;
};

}  // namespace

bool SetDatesContainer(CDates& dates, QObject* AnyBox, Host& host) {
  if (auto* list = qobject_cast<QListWidget*>(AnyBox)) {
    dates.SetContainer(std::make_shared<BoxContainer<QListWidget>>(list));
    return true;
  }
  if (auto* combo = qobject_cast<QComboBox*>(AnyBox)) {
    dates.SetContainer(std::make_shared<BoxContainer<QComboBox>>(combo));
    return true;
  }
  host.ShowMessage("Dates container must be a list box or combo box.", "Dates", MsgIcon::None);
  return false;
}

}  // namespace tavex
