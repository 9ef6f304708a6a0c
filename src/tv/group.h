#pragma once
// A view made of views. Children are kept in insertion order, which is also
// the Tab order, the data order (GetData/SetData) and the drawing order: a
// later child lies above an earlier one.
//
// Event routing (HandleEvent):
//   - focused events (keys, commands) in three phases: first every child with
//     ofPreProcess, then the current child, then every child with
//     ofPostProcess, as long as nobody cleared the event (Phase() tells which);
//   - positional events (mouse) to the topmost visible child under the mouse;
//   - broadcasts to every child until one clears it.
//
// Inserting a visible selectable view makes it the current view, so after
// building a dialog the last selectable control has the focus; Select()
// another control to change that.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "tv/view.h"

namespace vk::tv {

class Group : public View {
 public:
  enum class Phase { kFocused, kPreProcess, kPostProcess };

  explicit Group(const Rect& bounds);
  ~Group() override;  // deletes the children

  // Takes ownership; centres the view when it has ofCenterX/ofCenterY; draws it.
  View* Insert(View* view);
  template <class T, class... Args>
  T* Add(Args&&... args) {
    T* view = new T(std::forward<Args>(args)...);
    Insert(view);
    return view;
  }
  // Inserts view just below target in the drawing order, before it in Tab order.
  View* InsertBefore(View* view, View* target);
  // Takes the view out (ownership goes back to the caller) and redraws what it covered.
  void Remove(View* view);
  // Moves an inserted child to the top of the drawing order.
  void MakeTop(View* view);

  const std::vector<View*>& Children() const { return children_; }
  // The topmost visible child at a point in the group's own coordinates, the
  // one a click there goes to; nullptr where no child is.
  View* ChildAt(Point local) const;
  View* Current() const { return current_; }
  // Makes view (a child or nullptr) the current view, moving the selection
  // and, when the group is focused, the focus.
  void SetCurrent(View* view);
  // Moves the current view to the next (or previous) selectable child, wrapping.
  void SelectNext(bool backwards);
  // The same, asking an ofValidate current view first.
  bool FocusNext(bool backwards);
  Phase CurrentPhase() const { return phase_; }

  // Runs view modally in this group: inserts it if it has no owner (and takes
  // it out again afterwards; the caller still owns it), makes it current,
  // runs its Execute and gives the previous current view the focus back.
  std::uint16_t ExecView(View* view);
  // The modal loop: events to HandleEvent until EndModal, then Valid(command);
  // a refusal keeps the loop going.
  std::uint16_t Execute() override;
  void EndModal(std::uint16_t command) override;
  // Asks the children in insertion order and stops at the first refusal.
  bool Valid(std::uint16_t command) override;

  std::size_t DataSize() const override;
  void GetData(void* record) override;
  void SetData(const void* record) override;

  void Draw() override;  // the children, bottom to top
  void HandleEvent(Event& event) override;
  void SetState(std::uint16_t flags, bool enable) override;

 protected:
  bool modal_running() const { return running_; }

 private:
  std::vector<View*> children_;
  View* current_ = nullptr;
  Phase phase_ = Phase::kFocused;
  bool running_ = false;
  bool ended_ = false;
  std::uint16_t endState_ = 0;
};

}  // namespace vk::tv
