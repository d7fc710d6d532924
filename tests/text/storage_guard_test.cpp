// No operation writes outside the capacity + 1 bytes of storage, from any starting state, and on a
// detached buffer every operation leaves the shared empty text empty.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "edit_cases.hpp"
#include "text/text_buffer.hpp"

namespace tukej {
namespace {

using testing_text::GuardedStorage;

// Runs a list of named operations on very small buffers and looks for writes outside their
// storage. allOperations builds the list for two tests: one runs it on guarded storage of each
// capacity from 0 to 8 in each start state, the other on a detached buffer. setUp brings a new
// buffer into its start state before an operation runs. What the operations return is ignored
// here. readRest and readToken need a destination, so they have a test of their own that guards
// both sides.
struct Operation {
  std::string name;
  std::function<void(TextBuffer&)> run;
};

// Every operation, each with counts below, at and beyond small capacities.
std::vector<Operation> allOperations() {
  std::vector<Operation> ops;
  // The capacities tested end at 8, so 7, 8 and 9 lie around the largest. 65535 is the greatest
  // 16-bit value: added to 1 in 16 bits it wraps to 0, which would get past a careless limit
  // check.
  const std::uint16_t counts[] = {0, 1, 3, 7, 8, 9, 200, 65535};
  const char* strings[] = {"", "x", "abcdefghijklmnop", " \t a b \t "};
  // The lambdas keep a copy of the pointer s. It stays valid after this function returns because
  // string literals live as long as the program.
  for (const char* s : strings) {
    const std::string arg = "(\"" + std::string(s) + "\")";
    ops.push_back({"assign" + arg, [s](TextBuffer& b) { b.assign(s); }});
    ops.push_back({"append" + arg, [s](TextBuffer& b) { b.append(s); }});
    ops.push_back({"find" + arg, [s](TextBuffer& b) { b.find(s); }});
    ops.push_back({"compare" + arg, [s](TextBuffer& b) { (void)(b <=> s); }});
    for (std::uint16_t n : counts) {
      ops.push_back({"writeAtCursor" + arg + std::to_string(n), [s, n](TextBuffer& b) { b.writeAtCursor(s, n); }});
    }
    ops.push_back({"replaceAll into itself" + arg, [s](TextBuffer& b) { b.replaceAll(b, "a", s); }});
    ops.push_back({"replaceAll shrinking" + arg, [s](TextBuffer& b) { b.replaceAll(b, s, "a"); }});
  }
  // The source overlaps the text being written. At capacity 0 the storage is a single byte, so the
  // offset must be 0 to stay inside it.
  ops.push_back({"assign own tail", [](TextBuffer& b) { b.assign(b.text + (b.capacity > 0 ? 1 : 0)); }});
  ops.push_back({"append itself", [](TextBuffer& b) { b.append(b.text); }});
  ops.push_back({"writeAtCursor itself", [](TextBuffer& b) { b.writeAtCursor(b.text, 65535); }});
  ops.push_back({"assignChar", [](TextBuffer& b) { b.assignChar('c'); }});
  ops.push_back({"appendChar", [](TextBuffer& b) { b.appendChar('c'); }});
  ops.push_back({"length", [](TextBuffer& b) { b.length(); }});
  ops.push_back({"clear", [](TextBuffer& b) { b.clear(); }});
  ops.push_back({"lastChar", [](TextBuffer& b) { b.lastChar(); }});
  ops.push_back({"setLastChar", [](TextBuffer& b) { b.setLastChar('L'); }});
  ops.push_back({"trim", [](TextBuffer& b) { b.trim(); }});
  ops.push_back({"trimLeft", [](TextBuffer& b) { b.trimLeft(); }});
  ops.push_back({"trimRight", [](TextBuffer& b) { b.trimRight(); }});
  for (std::uint16_t n : counts) {
    const std::string arg = "(" + std::to_string(n) + ")";
    ops.push_back({"setCursor" + arg, [n](TextBuffer& b) { b.setCursor(n); }});
    ops.push_back({"cutAt" + arg, [n](TextBuffer& b) { b.cutAt(n); }});
    ops.push_back({"fill" + arg, [n](TextBuffer& b) { b.fill('f', n); }});
    ops.push_back({"padRight" + arg, [n](TextBuffer& b) { b.padRight('r', n); }});
    ops.push_back({"padLeft" + arg, [n](TextBuffer& b) { b.padLeft('l', n); }});
    ops.push_back({"keepRight" + arg, [n](TextBuffer& b) { b.keepRight(n); }});
    for (std::uint16_t m : counts) {
      const std::string args = "(" + std::to_string(n) + ", " + std::to_string(m) + ")";
      ops.push_back({"keepMiddle" + args, [n, m](TextBuffer& b) { b.keepMiddle(n, m); }});
      ops.push_back({"removeRange" + args, [n, m](TextBuffer& b) { b.removeRange(n, m); }});
    }
  }
  for (std::uint16_t mask : std::initializer_list<std::uint16_t>{0x00FF, 0x1020, 0x3020, 0x3000, 0x0000}) {
    // The mask appears in decimal in a failure message: 0x1020 is shown as 4128.
    const std::string arg = "(" + std::to_string(mask) + ")";
    ops.push_back({"skipClass" + arg, [mask](TextBuffer& b) { b.skipClass(mask); }});
  }
  return ops;
}

// Texts, and storage left without any zero by code writing into it directly.
struct StartState {
  const char* name;
  const char* text;
  bool unterminated;
  // setUp limits this to the capacity, so 65535 stands for a cursor at the capacity, whatever that
  // is.
  std::uint16_t cursor;
};

const StartState startStates[] = {
    {"empty", "", false, 0},
    {"blanks and letters", " ab c\t", false, 2},
    {"full", "abcdefghijkl", false, 65535},  // cut to the capacity; the cursor set to it below
    {"no zero in the storage", "", true, 0},
    {"no zero, cursor at the capacity", "", true, 65535},
};

void setUp(TextBuffer& buffer, GuardedStorage& storage, std::uint16_t capacity, const StartState& state) {
  buffer.assign(state.text);
  // This must follow assign, which stores a zero. It covers the terminator's byte too, so no zero
  // is left in the storage.
  if (state.unterminated) std::memset(storage.data(), 'u', capacity + 1U);
  // assign moves the cursor, so it is set last. At capacity 1 a cursor of 2 becomes 1.
  buffer.cursor = std::min(state.cursor, capacity);
}

TEST(StorageGuardTest, NoOperationWritesOutsideTheStorage) {
  const std::vector<Operation> ops = allOperations();
  for (std::uint16_t capacity = 0; capacity <= 8; ++capacity) {
    for (const StartState& state : startStates) {
      for (const Operation& op : ops) {
        // Each run gets new storage, so damage done by one operation is not blamed on the next.
        GuardedStorage storage(capacity);
        TextBuffer buffer(storage.data(), capacity);
        setUp(buffer, storage, capacity, state);
        op.run(buffer);
        if (!storage.guardsIntact()) {
          ADD_FAILURE() << op.name << " wrote outside capacity " << capacity << " from " << state.name;
        }
        // A cursor past the capacity would make a later write at the cursor start outside the
        // storage.
        if (buffer.cursor > capacity) {
          ADD_FAILURE() << op.name << " left cursor " << buffer.cursor << " past capacity " << capacity << " from "
                        << state.name;
        }
      }
    }
  }
}

TEST(StorageGuardTest, ReadsIntoDestinationsStayWithinTheirSize) {
  for (std::uint16_t capacity = 0; capacity <= 8; ++capacity) {
    for (const StartState& state : startStates) {
      for (std::uint16_t size = 0; size <= 10; ++size) {
        for (std::uint16_t mask : std::initializer_list<std::uint16_t>{0x0003, 0x1020, 0x0000}) {
          GuardedStorage storage(capacity);
          TextBuffer buffer(storage.data(), capacity);
          setUp(buffer, storage, capacity, state);
          // Size 0 still gets one real byte, where an unwanted write can be seen; size - 1 would
          // wrap to 65535.
          GuardedStorage destination(size == 0 ? 0 : static_cast<std::uint16_t>(size - 1), 'd');
          char* const bytes = destination.data();
          const char first = bytes[0];
          buffer.readRest(bytes, size);
          // readRest leaves the cursor where it was, so readToken starts from the same place.
          buffer.readToken(bytes, size, mask);
          if (size == 0) {
            EXPECT_EQ(bytes[0], first) << "size 0 wrote a byte";
          }
          EXPECT_TRUE(storage.guardsIntact());
          EXPECT_TRUE(destination.guardsIntact()) << "capacity " << capacity << ", size " << size << ", " << state.name;
        }
      }
    }
  }
}

TEST(StorageGuardTest, DetachedBufferStaysEmpty) {
  for (const Operation& op : allOperations()) {
    SCOPED_TRACE(op.name);
    TextBuffer detached;
    op.run(detached);
    EXPECT_EQ(detached.text[0], '\0');
    EXPECT_EQ(detached.length(), 0);
    EXPECT_EQ(detached.capacity, 0);
    // Detached buffers share one empty text, so a byte written there by the operation would also
    // show in a newly made one.
    EXPECT_EQ(TextBuffer().text[0], '\0');
  }
}

}  // namespace
}  // namespace tukej
