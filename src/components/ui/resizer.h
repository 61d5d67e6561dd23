#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "components/layout_rules.h"

namespace tavex {

class WidgetLayoutForm;

// The layout rules of one window (see LayoutRules for the rule codes),
// working on widgets in twips (15 to a pixel). A window creates one at load,
// registers its rules and calls TargetForm last; every resize of the window
// then runs a layout pass with the window's painting held back.
//
// A rule's source is measured by its inner area (0, 0, width, height) when it
// is a window, the followed form or a container of the first destination
// control; any other source by its own box. A control's caption for
// AddCaptions is its "Tag" property (widget->setProperty("Tag", "...")).
// With no controls listed, the registrations take every control of the form:
// its child widgets, and the widgets inside plain containers (QWidget,
// QFrame, QGroupBox), not the parts of compound widgets.
class cResizer : public QObject {
  Q_OBJECT

 public:
  explicit cResizer(QObject* parent = nullptr);
  ~cResizer() override;

  // Runs one layout pass now.
  void Resize();
  // Follows the window's resizes until it is destroyed.
  void TargetForm(QWidget* Frm);
  void AddRule(int32_t Rule, QWidget* Source, int32_t Border, const QList<QWidget*>& dest);
  void AddMaxHeight(int32_t MaxHeight, const QList<QWidget*>& dest);
  void AddMaxWidth(int32_t MaxWidth, const QList<QWidget*>& dest);
  void AddPropotional(QWidget* Frm, const QList<QWidget*>& dest = {});
  void KeepFormProportional(QWidget* Frm);
  void AddFontResizing(QWidget* Frm, const QList<QWidget*>& dest = {});
  // Labels " " + Tag named "ctlLabel1", "ctlLabel2" ..., in Cntnr (nullptr:
  // the form), Spacing twips from the control: 0 above, 1 below, 2 left, 3 right.
  void AddCaptions(QWidget* Frm, QWidget* Cntnr, int16_t Spacing, int32_t Position,
                   const QList<QWidget*>& dest = {});

  const LayoutRules& Rules() const { return rules_; }

 signals:
  // Once, at the first registration; Cancel is not consulted.
  void BeforeResizing(bool& Cancel);
  // After every layout pass.
  void AfterResizing();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class WidgetLayoutForm;
  LayoutControl* Adapt(QWidget* widget, bool innerArea = false);
  WidgetLayoutForm* AdaptForm(QWidget* form);
  std::vector<LayoutControl*> AdaptAll(const QList<QWidget*>& widgets);

  LayoutRules rules_;
  std::vector<std::unique_ptr<LayoutControl>> adapters_;
  QPointer<QWidget> form_;
};

}  // namespace tavex
