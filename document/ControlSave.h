// ControlSave: keeps the layout and a few settings of one window in a small state file between
// runs. The window registers the objects whose state is kept, in a fixed order, once at its
// creation; LoadState applies the stored values at start-up and SaveState writes the current
// ones at the end. Every failure is silent: the window then keeps its design-time layout.
//
// State record: one block per registered object, in registration order, with nothing before,
// between or after the blocks. All fields are 4-byte little-endian signed integers.
//
// Position block (kind Other, and the tail of Edit and Grid), 20 bytes:
// | offset | size | field          |
// | 0      | 4    | tag 1          |
// | 4      | 4    | left           |
// | 8      | 4    | top            |
// | 12     | 4    | width          |
// | 16     | 4    | height         |
//
// Edit block:
// | offset | size | field                                                         |
// | 0      | 4    | tag 2                                                         |
// | 4      | 4    | L: text bytes + 1 zero byte, rounded up to a multiple of 4    |
// | 8      | L    | the text, a zero byte, zero bytes up to L                     |
// | 8 + L  | 20   | position block                                                |
//
// Grid block:
// | offset  | size  | field                          |
// | 0       | 4     | tag 5                          |
// | 4       | 4     | column count n                 |
// | 8       | 4 n   | column widths, first first     |
// | 8 + 4 n | 20    | position block                 |
//
// Check-box block: tag 4, then 1 when ticked else 0 (8 bytes).
// Menu-item block: tag 3, then 1 when the check mark is set else 0 (8 bytes).
//
// Reading is all or nothing: the whole record is read into a temporary first, and applied only
// when every block was read with the tag its object's kind expects and the record ends exactly
// where the data does. A record written for another list of objects, or cut short, changes
// nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/StateControl.h"
#include "engine/Serialize.h"

// Tags of the blocks.
inline constexpr std::int32_t kPositionBlockTag = 1;
inline constexpr std::int32_t kEditBlockTag = 2;
inline constexpr std::int32_t kMenuItemBlockTag = 3;
inline constexpr std::int32_t kCheckBoxBlockTag = 4;
inline constexpr std::int32_t kGridBlockTag = 5;

// The length field L of an edit block for a text of text_bytes bytes: room for the text and its
// zero byte, rounded up to a multiple of 4 ("abc" 4, "abcd" 8, "" 4).
std::int32_t StoredTextLength(std::int32_t text_bytes);

class ControlSave : public Serializable {
 public:
  // file_name is the state file's name without a folder ("mf.kvq").
  explicit ControlSave(std::string file_name);

  // Appends control to the registered objects. The control is borrowed: it must outlive this
  // object, or at least its last LoadState or SaveState.
  void RegisterControl(StateControl* control);

  // Writes one block per registered object from its current state.
  void WriteTo(std::int32_t& offset, std::uint8_t* buffer) const override;
  // Reads every block, then applies them all. Throws DataError, having changed nothing, when the
  // record ends early or a tag does not match the registered object's kind.
  void ReadFrom(std::int32_t& offset, const ReadBuffer& buffer) override;

  // Applies a whole state record. Returns false, having changed nothing, when bytes are not
  // exactly one record for the registered objects.
  bool LoadStateRecord(const std::vector<std::uint8_t>& bytes);

  // Reads folder/file name and applies it; any failure leaves the controls as they are.
  void LoadState(const std::string& folder);
  // Writes the current state to folder/file name, replacing the old file only once the new one
  // is complete; any failure is ignored.
  void SaveState(const std::string& folder) const;

  const std::string& FileName() const { return file_name_; }
  std::string FilePath(const std::string& folder) const;

 private:
  // Each object is classified once per read or write.
  std::vector<StateControlKind> Kinds() const;

  std::vector<StateControl*> registered_;
  std::string file_name_;
};
