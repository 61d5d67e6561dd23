/*
 * Presents widgets to LayoutRules as controls measured in twips, and runs the rules when the
 * followed window is resized. Registrations wrap their widgets in adapters, which adapters_ owns
 * while rules_ works with plain pointers to them, so an adapter has to stay for as long as the
 * rules may use it. Adapters store no geometry: they read and write the live widget, and report
 * nothing once it is deleted. A resize travels from eventFilter() through Resize() to rules_,
 * which comes back through the adapters to move the controls.
 */
#include "components/ui/resizer.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <cmath>

#include "components/twips.h"

namespace tavex {

namespace {

using Property = LayoutControl::Property;

// A widget as a layout control, in twips.
class WidgetControl : public LayoutControl {
 public:
  WidgetControl(QWidget* widget, bool innerArea) : widget_(widget), inner_area_(innerArea) {}

  QWidget* widget() const { return widget_; }

  std::optional<double> Get(Property property) const override {
    if (!widget_) return std::nullopt;
    switch (property) {
      case Property::Left:
        return widget_->x() * kTwipsPerPixel;
      case Property::Top:
        return widget_->y() * kTwipsPerPixel;
      case Property::Width:
        return widget_->width() * kTwipsPerPixel;
      case Property::Height:
        return widget_->height() * kTwipsPerPixel;
    }
    return std::nullopt;
  }
  bool Set(Property property, double value) override {
    if (!widget_ || !std::isfinite(value)) return false;
    // Rounds to whole pixels, so Get() may return another value than was set: at 15 twips a pixel,
    // 157 becomes 10 pixels and reads back as 150, while 160 becomes 11 and reads back as 165.
    const int pixels = int(std::lround(value / kTwipsPerPixel));
    switch (property) {
      case Property::Left:
        widget_->move(pixels, widget_->y());
        return true;
      case Property::Top:
        widget_->move(widget_->x(), pixels);
        return true;
      case Property::Width:
        // A negative size is refused, whereas a negative position is allowed. resize() also keeps
        // to the widget's minimum and maximum size, so true does not mean the full value was
        // taken.
        if (pixels < 0) return false;
        widget_->resize(pixels, widget_->height());
        return true;
      case Property::Height:
        if (pixels < 0) return false;
        widget_->resize(widget_->width(), pixels);
        return true;
    }
    return false;
  }
  bool MeasuredByInnerArea() const override { return inner_area_; }
  std::optional<double> ScaleWidth() const override {
    if (!widget_) return std::nullopt;
    return widget_->width() * kTwipsPerPixel;
  }
  std::optional<double> ScaleHeight() const override {
    if (!widget_) return std::nullopt;
    return widget_->height() * kTwipsPerPixel;
  }
  std::optional<double> FontSize() const override {
    // pointSizeF() is -1 for a font set in pixels; such a font has no size here, and SetFontSize()
    // leaves it alone.
    if (!widget_ || widget_->font().pointSizeF() <= 0) return std::nullopt;
    return widget_->font().pointSizeF();
  }
  bool SetFontSize(double size) override {
    if (!widget_ || size <= 0 || widget_->font().pointSizeF() <= 0) return false;
    QFont font = widget_->font();
    font.setPointSizeF(size);
    widget_->setFont(font);
    return true;
  }
  std::string Tag() const override {
    return widget_ ? widget_->property("Tag").toString().toStdString() : std::string();
  }

 private:
  QPointer<QWidget> widget_;
  bool inner_area_;
};

// Whether the layout looks inside a widget for more controls.
bool IsPlainContainer(const QWidget* widget) {
  // Compares the exact class name because a cast to QFrame would also accept labels and text
  // boxes, whose inner parts must not be laid out. A subclass without Q_OBJECT reports its base's
  // name and is therefore entered.
  const char* name = widget->metaObject()->className();
  return qobject_cast<const QGroupBox*>(widget) || qstrcmp(name, "QWidget") == 0 ||
         qstrcmp(name, "QFrame") == 0;
}

void CollectControls(QWidget* parent, QList<QWidget*>& controls) {
  for (QObject* child : parent->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    // Skips dialogs owned by the window, and the helper widgets Qt names itself, such as a scroll
    // area's viewport.
    if (!widget || widget->isWindow() || widget->objectName().startsWith("qt_")) continue;
    controls.append(widget);
    if (IsPlainContainer(widget)) CollectControls(widget, controls);
  }
}

}  // namespace

// A window as the layout's form.
class WidgetLayoutForm : public LayoutForm {
 public:
  WidgetLayoutForm(cResizer& owner, QWidget* form) : owner_(owner), control_(form, true) {}

  QWidget* widget() const { return control_.widget(); }

  std::optional<double> Get(Property property) const override { return control_.Get(property); }
  bool Set(Property property, double value) override { return control_.Set(property, value); }
  bool MeasuredByInnerArea() const override { return true; }
  std::optional<double> ScaleWidth() const override { return control_.ScaleWidth(); }
  std::optional<double> ScaleHeight() const override { return control_.ScaleHeight(); }
  std::optional<double> FontSize() const override { return control_.FontSize(); }
  bool SetFontSize(double size) override { return control_.SetFontSize(size); }
  std::string Tag() const override { return control_.Tag(); }

  // Walks the widget tree at each call, so controls added since the last one are included.
  std::vector<LayoutControl*> Controls() override {
    QList<QWidget*> widgets;
    if (widget()) CollectControls(widget(), widgets);
    return owner_.AdaptAll(widgets);
  }
  LayoutControl* CreateLabel(const std::string& name, const std::string& caption,
                             LayoutControl* container) override {
    QWidget* parent = widget();
    // A null container fails both casts and leaves the form as parent.
    if (auto* control = dynamic_cast<WidgetControl*>(container)) parent = control->widget();
    if (auto* form = dynamic_cast<WidgetLayoutForm*>(container)) parent = form->widget();
    if (!parent) return nullptr;
    auto* label = new QLabel(QString::fromStdString(caption), parent);
    label->setObjectName(QString::fromStdString(name));
    label->setFont(parent->font());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, parent->palette().color(QPalette::WindowText));
    label->setPalette(palette);
    label->setAutoFillBackground(false);
    label->adjustSize();
    // A child added to a window that is already visible stays hidden until it is shown.
    label->show();
    return owner_.Adapt(label);
  }
  void LockDrawing(bool locked) override {
    // Each lock needs its unlock, or the window stops painting; turning updates on again also
    // repaints it.
    if (widget()) widget()->setUpdatesEnabled(!locked);
  }

 private:
  cResizer& owner_;
  WidgetControl control_;
};

cResizer::cResizer(QObject* parent) : QObject(parent) {
  rules_.BeforeResizing = [this](bool& cancel) { emit BeforeResizing(cancel); };
  rules_.AfterResizing = [this] { emit AfterResizing(); };
}

cResizer::~cResizer() {
  if (form_) form_->removeEventFilter(this);
}

LayoutControl* cResizer::Adapt(QWidget* widget, bool innerArea) {
  // Growth of the vector moves the unique_ptrs but not the adapters they own, so pointers handed
  // out earlier stay valid. A widget adapted twice gets two adapters, which may differ in
  // innerArea.
  adapters_.push_back(std::make_unique<WidgetControl>(widget, innerArea));
  return adapters_.back().get();
}

WidgetLayoutForm* cResizer::AdaptForm(QWidget* form) {
  auto adapter = std::make_unique<WidgetLayoutForm>(*this, form);
  WidgetLayoutForm* result = adapter.get();
  adapters_.push_back(std::move(adapter));
  return result;
}

std::vector<LayoutControl*> cResizer::AdaptAll(const QList<QWidget*>& widgets) {
  std::vector<LayoutControl*> controls;
  for (QWidget* widget : widgets)
    controls.push_back(Adapt(widget));
  return controls;
}

void cResizer::Resize() {
  rules_.Resize();
}

void cResizer::TargetForm(QWidget* Frm) {
  // The old window is let go first, so its resizes no longer run a pass. A null Frm ends the
  // following altogether.
  if (form_) form_->removeEventFilter(this);
  form_ = Frm;
  rules_.TargetForm(Frm ? AdaptForm(Frm) : nullptr);
  if (Frm) {
    Frm->installEventFilter(this);
    connect(Frm, &QObject::destroyed, this, [this] { rules_.TargetForm(nullptr); });
  }
}

void cResizer::AddRule(int32_t Rule, QWidget* Source, int32_t Border, const QList<QWidget*>& dest) {
  // form_ is set by TargetForm(); before that call a source is measured inside only if it is a
  // window or holds the first destination control.
  const bool innerArea = Source && (Source->isWindow() || Source == form_ ||
                                    (!dest.isEmpty() && Source->isAncestorOf(dest.first())));
  rules_.AddRule(Rule, Source ? Adapt(Source, innerArea) : nullptr, Border, AdaptAll(dest));
}

void cResizer::AddMaxHeight(int32_t MaxHeight, const QList<QWidget*>& dest) {
  rules_.AddMaxHeight(MaxHeight, AdaptAll(dest));
}

void cResizer::AddMaxWidth(int32_t MaxWidth, const QList<QWidget*>& dest) {
  rules_.AddMaxWidth(MaxWidth, AdaptAll(dest));
}

void cResizer::AddPropotional(QWidget* Frm, const QList<QWidget*>& dest) {
  // AdaptForm() returns an adapter even for a null Frm, so the dereference holds; that adapter has
  // no widget and lists no controls. Frm need not be the followed form.
  rules_.AddPropotional(*AdaptForm(Frm), AdaptAll(dest));
}

void cResizer::KeepFormProportional(QWidget* Frm) {
  rules_.KeepFormProportional(*AdaptForm(Frm));
}

void cResizer::AddFontResizing(QWidget* Frm, const QList<QWidget*>& dest) {
  rules_.AddFontResizing(*AdaptForm(Frm), AdaptAll(dest));
}

void cResizer::AddCaptions(QWidget* Frm, QWidget* Cntnr, int16_t Spacing, int32_t Position,
                           const QList<QWidget*>& dest) {
  WidgetLayoutForm* form = AdaptForm(Frm);
  // The container is measured by its inner area because the labels become its children and are
  // placed in its coordinates.
  rules_.AddCaptions(*form, Cntnr ? Adapt(Cntnr, true) : nullptr, Spacing, Position,
                     AdaptAll(dest));
}

bool cResizer::eventFilter(QObject* watched, QEvent* event) {
  // The widget already has its new size when this event arrives. The event is passed on, so the
  // window still handles its own resize afterwards.
  if (watched == form_ && event->type() == QEvent::Resize) Resize();
  return QObject::eventFilter(watched, event);
}

}  // namespace tavex
