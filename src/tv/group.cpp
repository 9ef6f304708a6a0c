/*
 * Keeps an ordered list of owned child views, routes events, state and data to them, and runs
 * modal loops. The order of children_ decides drawing, Tab order and data layout together, while
 * current_ names the child that gets keys and commands. ExecView prepares a view and calls its
 * Execute, whose loop feeds HandleEvent until some handler calls EndModal. Handlers may change the
 * list while it is being walked, so the routing works on a copy.
 */
#include "tv/group.h"

#include <algorithm>
#include <cstring>

#include "tv/program.h"

namespace vk::tv {

Group::Group(const Rect& bounds) : View(bounds) {}

Group::~Group() {
  // Children are deleted top first; each detaches itself from this group.
  current_ = nullptr;
  while (!children_.empty()) {
    View* v = children_.back();
    children_.pop_back();
    // Popped and without an owner before the delete, so the child's destructor finds no link back
    // to this group.
    v->owner_ = nullptr;
    delete v;
  }
}

View* Group::Insert(View* view) { return InsertBefore(view, nullptr); }

View* Group::InsertBefore(View* view, View* target) {
  if (view == nullptr) return nullptr;
  if (view->options & ofCenterX) {
    Rect r = view->Bounds();
    // A view 42 wide in a group 80 wide moves to column 19.
    int x = (Size().x - r.Width()) / 2;
    r.Move(x - r.a.x, 0);
    view->SetBounds(r);
  }
  if (view->options & ofCenterY) {
    Rect r = view->Bounds();
    int y = (Size().y - r.Height()) / 2;
    r.Move(0, y - r.a.y);
    view->SetBounds(r);
  }
  // A null target, or one that is not a child, yields end(), so the view is appended on top.
  auto it = std::find(children_.begin(), children_.end(), target);
  children_.insert(it, view);
  // The owner is set before the state changes and drawing below, which may need it.
  view->owner_ = this;
  if (state & sfActive) view->SetState(sfActive, true);
  if ((view->options & ofSelectable) && (view->state & sfVisible)) SetCurrent(view);
  view->DrawView();
  return view;
}

void Group::Remove(View* view) {
  auto it = std::find(children_.begin(), children_.end(), view);
  if (it == children_.end()) return;
  if (current_ == view) {
    // The focus goes to the topmost remaining selectable child.
    View* next = nullptr;
    for (auto r = children_.rbegin(); r != children_.rend(); ++r)
      if (*r != view && ((*r)->options & ofSelectable) && ((*r)->state & sfVisible)) {
        next = *r;
        break;
      }
    SetCurrent(next);
  }
  // Searched again because SetCurrent runs view code that may change children_ and invalidate the
  // earlier iterator.
  children_.erase(std::find(children_.begin(), children_.end(), view));
  view->owner_ = nullptr;
  DrawView();
}

// Since children_ has just one order, the view also becomes last in Tab order and in the
// GetData/SetData record.
void Group::MakeTop(View* view) {
  auto it = std::find(children_.begin(), children_.end(), view);
  if (it == children_.end() || it + 1 == children_.end()) return;
  children_.erase(it);
  children_.push_back(view);
  view->DrawView();
}

void Group::SetCurrent(View* view) {
  if (current_ == view) return;
  View* old = current_;
  // Switched before either SetState call, so code run by them already sees the new current view;
  // the old one is deselected before the new one is selected.
  current_ = view;
  if (old != nullptr) old->SetState(sfSelected, false);
  if (view != nullptr) view->SetState(sfSelected, true);
}

void Group::SelectNext(bool backwards) {
  if (children_.empty()) return;
  int n = static_cast<int>(children_.size());
  auto pos = std::find(children_.begin(), children_.end(), current_);
  // With no current child, start is chosen so that the first step lands on an end: of 4 children,
  // forwards gives (3 + 1) % 4 = 0 and backwards (0 - 1 + 8) % 4 = 3.
  int start = pos == children_.end() ? (backwards ? 0 : n - 1) : static_cast<int>(pos - children_.begin());
  // The last step comes back to the current child; if no child qualifies, nothing changes.
  for (int step = 1; step <= n; ++step) {
    int i = backwards ? (start - step + n * 2) % n : (start + step) % n;
    View* v = children_[i];
    if ((v->options & ofSelectable) && (v->state & sfVisible) && !(v->state & sfDisabled)) {
      v->Select();
      return;
    }
  }
}

bool Group::FocusNext(bool backwards) {
  if (current_ != nullptr && (current_->options & ofValidate) && !current_->Valid(cmReleasedFocus)) return false;
  SelectNext(backwards);
  return true;
}

std::uint16_t Group::ExecView(View* view) {
  if (view == nullptr) return cmCancel;
  // Taken before the insertion, which makes a selectable view current.
  View* saveCurrent = current_;
  bool inserted = false;
  if (view->Owner() == nullptr) {
    Insert(view);
    inserted = true;
  }
  std::uint16_t saveOptions = view->options;
  // Forced on for the run only; the old options come back in Restore.
  view->options |= ofSelectable;
  view->SetState(sfModal, true);
  SetCurrent(view);
  // The view leaves the group whatever way the run ends (a test driver that
  // runs out of events unwinds through here).
  struct Restore {
    Group* group;
    View* view;
    View* saveCurrent;
    std::uint16_t saveOptions;
    bool inserted;
    // Removing the view makes another child current, so the earlier one is set afterwards, and
    // only if it is still in the list, since the run may have removed it.
    ~Restore() {
      view->SetState(sfModal, false);
      view->options = saveOptions;
      if (inserted) group->Remove(view);
      if (saveCurrent != view &&
          std::find(group->children_.begin(), group->children_.end(), saveCurrent) != group->children_.end())
        group->SetCurrent(saveCurrent);
    }
  } restore{this, view, saveCurrent, saveOptions, inserted};
  return view->Execute();
}

// The inner loop runs until EndModal sets ended_; Valid is then asked about the command, and a
// refusal clears ended_ and resumes the loop.
std::uint16_t Group::Execute() {
  Program* program = Program::Current();
  running_ = true;
  // Resets running_ even when an exception leaves the loop.
  struct Stop {
    bool& flag;
    ~Stop() { flag = false; }
  } stop{running_};
  do {
    ended_ = false;
    while (!ended_) {
      Event e;
      GetEvent(e);
      if (e.what == evNothing)
        program->WaitForEvent();
      else
        HandleEvent(e);
    }
  } while (!Valid(endState_));
  return endState_;
}

// Only records the result: the current HandleEvent call finishes first, and the loop notices
// ended_ afterwards. A group that is neither modal nor running hands the command to
// View::EndModal.
void Group::EndModal(std::uint16_t command) {
  if (state & sfModal || running_) {
    endState_ = command;
    ended_ = true;
  } else {
    View::EndModal(command);
  }
}

bool Group::Valid(std::uint16_t command) {
  // Leaving the focus concerns just the current child, so the others are not asked.
  if (command == cmReleasedFocus) {
    return current_ == nullptr || !(current_->options & ofValidate) || current_->Valid(command);
  }
  // A child may remove itself (or others) while asked; work on a copy.
  std::vector<View*> kids = children_;
  for (View* v : kids)
    if (!v->Valid(command)) return false;
  return true;
}

std::size_t Group::DataSize() const {
  std::size_t n = 0;
  for (View* v : children_) n += v->DataSize();
  return n;
}

// Fields lie back to back without padding: children of sizes 2, 0 and 6 start at offsets 0, 2 and
// 2. The record must hold at least DataSize() bytes, and SetData relies on the same child order.
void Group::GetData(void* record) {
  auto* p = static_cast<std::uint8_t*>(record);
  for (View* v : children_) {
    v->GetData(p);
    p += v->DataSize();
  }
}

void Group::SetData(const void* record) {
  auto* p = static_cast<const std::uint8_t*>(record);
  for (View* v : children_) {
    v->SetData(p);
    p += v->DataSize();
  }
}

void Group::Draw() {
  for (View* v : children_)
    if (v->state & sfVisible) v->Draw();
}

// A child gets an event only if its eventMask includes that kind. A current child that also has
// ofPreProcess or ofPostProcess can see the same key more than once unless it clears it;
// CurrentPhase() lets it tell the passes apart.
void Group::HandleEvent(Event& event) {
  View::HandleEvent(event);
  if (event.what == evNothing) return;
  std::vector<View*> kids = children_;  // handlers may insert or remove views
  auto alive = [this](View* v) { return std::find(children_.begin(), children_.end(), v) != children_.end(); };
  if (event.what & focusedEvents) {
    phase_ = Phase::kPreProcess;
    for (View* v : kids) {
      if (event.what == evNothing) break;
      if ((v->options & ofPreProcess) && alive(v) && (v->eventMask & event.what)) v->HandleEvent(event);
    }
    phase_ = Phase::kFocused;
    // Read from current_ rather than the copy, so if a pre-processing view moves the focus, the
    // newly current child gets the event.
    if (event.what != evNothing && current_ != nullptr && (current_->eventMask & event.what))
      current_->HandleEvent(event);
    phase_ = Phase::kPostProcess;
    for (View* v : kids) {
      if (event.what == evNothing) break;
      if ((v->options & ofPostProcess) && alive(v) && (v->eventMask & event.what)) v->HandleEvent(event);
    }
    phase_ = Phase::kFocused;
  } else if (event.what & positionalEvents) {
    View* v = ChildAt(MakeLocal(event.mouse.where));
    if (v != nullptr && (v->eventMask & event.what)) v->HandleEvent(event);
  } else if (event.what & evMessage) {
    for (View* v : kids) {
      if (event.what == evNothing) break;
      if (alive(v) && (v->eventMask & event.what)) v->HandleEvent(event);
    }
  }
}

View* Group::ChildAt(Point local) const {
  // Searched from the back, because later children lie on top.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it)
    if (((*it)->state & sfVisible) && (*it)->Bounds().Contains(local)) return *it;
  return nullptr;
}

void Group::SetState(std::uint16_t flags, bool enable) {
  View::SetState(flags, enable);
  // Activity spreads to all children, but the focus follows only the current one.
  if (flags & sfActive)
    for (View* v : children_) v->SetState(sfActive, enable);
  if ((flags & sfFocused) && current_ != nullptr) current_->SetState(sfFocused, enable);
}

}  // namespace vk::tv
