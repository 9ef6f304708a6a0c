#pragma once
// The console's application: menu bar, main or editor status line, memory
// view, the buffer view (EPROM adapters) or the fuse-map view (GAL adapter)
// on the desktop, adapter detection, editor mode, the enabling of the chip
// commands and the dispatch of every command.
#include <cstdint>
#include <vector>

#include "tv/program.h"
#include "tv/status_line.h"
#include "views/buffer_view.h"

namespace vk {

class FuseMapView;
class MemoryView;

class ConsoleApplication : public tv::Program {
 public:
  // simulated: the card is the virtual one, which the menu bar's row shows.
  ConsoleApplication(tv::Driver& driver, bool simulated);

  tv::MenuBar* InitMenuBar(const tv::Rect& bounds) override;
  void HandleEvent(tv::Event& event) override;
  // Enables the four chip commands while a chip type is current; turns a
  // termination signal into the ordinary end.
  void Idle() override;

  // Reads the adapter byte and puts the view of its mode on the desktop,
  // loads its family's type list and redraws the memory view.
  void DetectAdapter();
  void EnterEditorMode();
  void LeaveEditorMode();

  BufferView* GetBufferView() const { return bufferView_; }
  // Where the buffer view stands; kept while the view comes and goes.
  BufferPosition& GetBufferPosition() { return bufferPosition_; }
  FuseMapView* GetFuseView() const { return fuseView_; }
  MemoryView* GetMemoryView() const { return memoryView_; }

 private:
  void ReplaceStatusLine(std::vector<tv::StatusItem> items);
  template <class V>
  void DropView(V*& view);
  // The view whose text cursor editor mode shows.
  tv::View* DataView() const;
  bool Dispatch(std::uint16_t command);
  // GAL mode: the GAL operation dialog, otherwise the EPROM one.
  void RunChipOperation(std::uint16_t startCommand);

  MemoryView* memoryView_ = nullptr;
  BufferView* bufferView_ = nullptr;
  BufferPosition bufferPosition_;
  FuseMapView* fuseView_ = nullptr;
};

}  // namespace vk
