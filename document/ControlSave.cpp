/*
 * Turns the state of a window's registered controls into one record of consecutive blocks, and
 * back. The order of registration is the only link between a block and its control, so both
 * directions walk the same list, and the kind reported by each control decides which block is
 * written or expected. Reading first fills temporary blocks and touches the controls only
 * afterwards. The folder-level calls wrap this in file access and swallow the exceptions.
 */
#include "document/ControlSave.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <exception>
#include <filesystem>
#include <utility>

#include "engine/FileBytes.h"

namespace {

// The stored state of one object, read before anything is applied.
struct StoredBlock {
  // Stays at its default for CheckBox and MenuItem, whose blocks carry no position.
  ControlGeometry Geometry;
  std::string Text;
  std::vector<std::int32_t> ColumnWidths;
  bool Checked = false;
};

// Consumes the tag, so the caller carries on at the block's first field.
void RequireTag(std::int32_t& offset, const ReadBuffer& buffer, std::int32_t expected) {
  if (ReadInt(offset, buffer) != expected) throw DataError("The state record was written for other controls");
}

// The order of fields here must match ReadPosition, because nothing but the leading tag identifies
// them.
void WritePosition(std::int32_t& offset, std::uint8_t* buffer, const ControlGeometry& geometry) {
  WriteInt(offset, buffer, kPositionBlockTag);
  WriteInt(offset, buffer, geometry.Left);
  WriteInt(offset, buffer, geometry.Top);
  WriteInt(offset, buffer, geometry.Width);
  WriteInt(offset, buffer, geometry.Height);
}

ControlGeometry ReadPosition(std::int32_t& offset, const ReadBuffer& buffer) {
  RequireTag(offset, buffer, kPositionBlockTag);
  ControlGeometry geometry;
  // Each read moves offset, so the order of these statements is the order in the record.
  geometry.Left = ReadInt(offset, buffer);
  geometry.Top = ReadInt(offset, buffer);
  geometry.Width = ReadInt(offset, buffer);
  geometry.Height = ReadInt(offset, buffer);
  return geometry;
}

// The text as stored: up to its first zero byte.
std::string StoredText(const std::string& text) {
  // Without a zero byte find gives npos and substr keeps the whole text; "ab", a zero byte, "cd"
  // gives "ab".
  return text.substr(0, text.find('\0'));
}

// The kind comes from the live control, not from the record; the tag only confirms that the two
// agree.
StoredBlock ReadBlock(StateControlKind kind, std::int32_t& offset, const ReadBuffer& buffer) {
  StoredBlock block;
  switch (kind) {
    case StateControlKind::Edit: {
      RequireTag(offset, buffer, kEditBlockTag);
      const std::int32_t length = ReadInt(offset, buffer);
      const std::uint8_t* text = BufferAt(buffer, offset, length);
      const std::size_t size = static_cast<std::size_t>(length);
      // The search is bounded by the field, so a text without a zero byte takes all of it. With
      // length 8 holding "abcd" and four zero bytes, text_size is 4.
      const void* zero = std::memchr(text, 0, size);
      const std::size_t text_size = zero == nullptr ? size : static_cast<const std::uint8_t*>(zero) - text;
      block.Text.assign(reinterpret_cast<const char*>(text), text_size);
      // Skips the whole field with its padding, not just text_size; otherwise the position tag
      // would be looked for among the padding bytes.
      offset += length;
      block.Geometry = ReadPosition(offset, buffer);
      break;
    }
    case StateControlKind::Grid: {
      RequireTag(offset, buffer, kGridBlockTag);
      const std::int32_t columns = ReadInt(offset, buffer);
      // The count comes from the data, so it is checked before it sizes the reservation below.
      RequireElementCount(buffer, offset, columns);
      block.ColumnWidths.reserve(static_cast<std::size_t>(columns));
      for (std::int32_t i = 0; i < columns; ++i) block.ColumnWidths.push_back(ReadInt(offset, buffer));
      block.Geometry = ReadPosition(offset, buffer);
      break;
    }
    case StateControlKind::CheckBox:
      RequireTag(offset, buffer, kCheckBoxBlockTag);
      // Any nonzero value reads as ticked, although WriteTo stores only 1 or 0.
      block.Checked = ReadInt(offset, buffer) != 0;
      break;
    case StateControlKind::MenuItem:
      RequireTag(offset, buffer, kMenuItemBlockTag);
      block.Checked = ReadInt(offset, buffer) != 0;
      break;
    case StateControlKind::Other:
      // This kind has no tag of its own; ReadPosition checks the position tag instead.
      block.Geometry = ReadPosition(offset, buffer);
      break;
  }
  return block;
}

// One block per kind, in order; throws DataError before anything is applied.
std::vector<StoredBlock> ReadBlocks(const std::vector<StateControlKind>& kinds, std::int32_t& offset,
                                    const ReadBuffer& buffer) {
  std::vector<StoredBlock> blocks;
  blocks.reserve(kinds.size());
  // Each block starts where the one before it ended. An exception drops the blocks read so far,
  // but offset may already have moved.
  for (const StateControlKind kind : kinds) blocks.push_back(ReadBlock(kind, offset, buffer));
  return blocks;
}

// Must be given the kind the block was read with, since only the fields of that kind were filled.
void ApplyBlock(StateControl& control, StateControlKind kind, const StoredBlock& block) {
  switch (kind) {
    case StateControlKind::Edit:
      control.SetText(block.Text);
      control.SetGeometry(block.Geometry);
      break;
    case StateControlKind::Grid: {
      const auto columns = static_cast<std::int32_t>(block.ColumnWidths.size());
      // A grid never loses columns to an older record; it only gets the widths stored.
      control.SetColumnCount(std::max(control.ColumnCount(), columns));
      // Runs over the stored widths only: with 3 stored and 5 columns in the control, columns 0 to
      // 2 are set and 3 and 4 keep their widths.
      for (std::int32_t i = 0; i < columns; ++i)
        control.SetColumnWidth(i, block.ColumnWidths[static_cast<std::size_t>(i)]);
      control.SetGeometry(block.Geometry);
      break;
    }
    case StateControlKind::CheckBox:
    case StateControlKind::MenuItem:
      control.SetChecked(block.Checked);
      break;
    case StateControlKind::Other:
      control.SetGeometry(block.Geometry);
      break;
  }
}

}  // namespace

std::int32_t StoredTextLength(std::int32_t text_bytes) {
  // Adds 1 for the zero byte and 3 so that the integer division rounds up: 5 bytes give 9 / 4 = 2,
  // times 4 = 8.
  return (text_bytes + 1 + 3) / 4 * 4;
}

ControlSave::ControlSave(std::string file_name) : file_name_(std::move(file_name)) {}

// The pointer must not be null, as the other methods use it unchecked. Changing the order of these
// calls changes the record and makes older state files unreadable or assigns values to the wrong
// control of the same kind.
void ControlSave::RegisterControl(StateControl* control) {
  assert(control != nullptr);
  registered_.push_back(control);
}

void ControlSave::WriteTo(std::int32_t& offset, std::uint8_t* buffer) const {
  for (const StateControl* control : registered_) {
    switch (control->Kind()) {
      case StateControlKind::Edit: {
        // Cut before it is measured, so that the length field and the copied bytes describe the
        // same text.
        const std::string text = StoredText(control->Text());
        const std::int32_t length = StoredTextLength(static_cast<std::int32_t>(text.size()));
        WriteInt(offset, buffer, kEditBlockTag);
        WriteInt(offset, buffer, length);
        // The buffer is zero-filled, so the terminator and the padding are already there.
        if (buffer != nullptr) std::memcpy(BufferAt(buffer, offset), text.data(), text.size());
        // Advances for a null buffer too, so a pass that only measures arrives at the same size as
        // the one that writes.
        offset += length;
        WritePosition(offset, buffer, control->Geometry());
        break;
      }
      case StateControlKind::Grid: {
        // A negative count is stored as 0, in agreement with the loop below, which then writes no
        // widths.
        const std::int32_t columns = std::max(control->ColumnCount(), 0);
        WriteInt(offset, buffer, kGridBlockTag);
        WriteInt(offset, buffer, columns);
        for (std::int32_t i = 0; i < columns; ++i) WriteInt(offset, buffer, control->ColumnWidth(i));
        WritePosition(offset, buffer, control->Geometry());
        break;
      }
      case StateControlKind::CheckBox:
        WriteInt(offset, buffer, kCheckBoxBlockTag);
        WriteInt(offset, buffer, control->Checked() ? 1 : 0);
        break;
      case StateControlKind::MenuItem:
        WriteInt(offset, buffer, kMenuItemBlockTag);
        WriteInt(offset, buffer, control->Checked() ? 1 : 0);
        break;
      case StateControlKind::Other:
        WritePosition(offset, buffer, control->Geometry());
        break;
    }
  }
}

// Unlike LoadStateRecord, accepts data after the last block and leaves offset there for the
// caller.
void ControlSave::ReadFrom(std::int32_t& offset, const ReadBuffer& buffer) {
  // Kinds, blocks and registered objects share one index from here on.
  const std::vector<StateControlKind> kinds = Kinds();
  const std::vector<StoredBlock> blocks = ReadBlocks(kinds, offset, buffer);
  for (std::size_t i = 0; i < registered_.size(); ++i) ApplyBlock(*registered_[i], kinds[i], blocks[i]);
}

bool ControlSave::LoadStateRecord(const std::vector<std::uint8_t>& bytes) {
  const std::vector<StateControlKind> kinds = Kinds();
  const ReadBuffer buffer(bytes);
  std::int32_t offset = 0;
  std::vector<StoredBlock> blocks;
  // Only the reading is guarded; nothing has been applied yet when it fails.
  try {
    blocks = ReadBlocks(kinds, offset, buffer);
  } catch (const DataError&) {
    return false;
  }
  // Bytes left over mean the record was written for a longer list of objects.
  if (offset != buffer.size) return false;
  for (std::size_t i = 0; i < registered_.size(); ++i) ApplyBlock(*registered_[i], kinds[i], blocks[i]);
  return true;
}

std::vector<StateControlKind> ControlSave::Kinds() const {
  std::vector<StateControlKind> kinds;
  kinds.reserve(registered_.size());
  for (const StateControl* control : registered_) kinds.push_back(control->Kind());
  return kinds;
}

std::string ControlSave::FilePath(const std::string& folder) const {
  // The path operator adds a separator where one is needed. An absolute file name would replace
  // the folder, hence the rule that it has none.
  return (std::filesystem::path(folder) / file_name_).string();
}

void ControlSave::LoadState(const std::string& folder) {
  try {
    // The result is ignored on purpose: a record that does not fit is treated like a missing file.
    LoadStateRecord(ReadWholeFile(FilePath(folder)));
  } catch (const std::exception&) {
    // No state file (the first run) or no access: the window keeps its design-time layout.
  }
}

void ControlSave::SaveState(const std::string& folder) const {
  try {
    // The record is complete in memory before the file call starts, so a failure while building it
    // leaves the disk untouched.
    WriteFileAtomically(FilePath(folder), SerializeToBytes(*this));
  } catch (const std::exception&) {
    // An unwritable folder loses only the layout; the old state file, if any, is kept.
  }
}
