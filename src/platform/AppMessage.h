#pragma once
// Application messages: the 30 names every window and worker of Calvoran talks by, registered into
// process-unique numbers, and the targets they are posted to.
//
// A message carries wParam and lParam as integers. A heap string or record that travels with a
// message is held by the message (`payload`): the receiver takes it with TakePayload(); when a
// message is never delivered (the target is gone, the post failed) the payload is freed with it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using WParam = std::intptr_t;
using LParam = std::intptr_t;

// Returns the number bound to one of the 30 names; the same name always gives the same number,
// different names different numbers. Unknown names give 0, as a failed registration does.
unsigned RegisterAppMessage(std::string_view name);
// The name bound to a number, or "" (for diagnostics and tests).
std::string_view AppMessageName(unsigned id);

// What travels owned by a message. Records are byte vectors in the clock's layout, strings are
// single-byte texts.
struct CPayload {
  virtual ~CPayload() = default;
};
struct CStringPayload final : CPayload {
  explicit CStringPayload(std::string s) : text(std::move(s)) {}
  std::string text;
};
struct CRecordPayload final : CPayload {
  explicit CRecordPayload(std::vector<std::uint8_t> b) : bytes(std::move(b)) {}
  std::vector<std::uint8_t> bytes;
};

struct CAppMessage {
  unsigned id = 0;
  WParam wParam = 0;
  LParam lParam = 0;
  std::unique_ptr<CPayload> payload;

  // Hands the payload over to the receiver; null when none of that type came with the message.
  template <class T>
  std::unique_ptr<T> TakePayload() {
    if (auto* p = dynamic_cast<T*>(payload.get())) {
      payload.release();
      return std::unique_ptr<T>(p);
    }
    return nullptr;
  }
};

// Anything messages are posted to: a window of the program, or a recording target in tests.
// A target must outlive every thread that posts to it (the engine joins its threads before the
// main window goes away); IsWindow() answers false once the target has been closed.
class CMessageTarget {
 public:
  virtual ~CMessageTarget() = default;
  // Queues the message for the target's thread. False when the target is closed; the message
  // and its payload are then freed here.
  virtual bool Post(CAppMessage msg) = 0;
  // Runs the target's handler and returns when it has run, whatever thread calls it.
  virtual void Send(CAppMessage msg) = 0;
  virtual bool IsWindow() const = 0;

  bool Post(unsigned id, WParam w, LParam l, std::unique_ptr<CPayload> payload = nullptr) {
    return Post(CAppMessage{id, w, l, std::move(payload)});
  }
  void Send(unsigned id, WParam w, LParam l, std::unique_ptr<CPayload> payload = nullptr) {
    Send(CAppMessage{id, w, l, std::move(payload)});
  }
};

// The 30 messages, each bound to its number once, during static initialisation.
namespace AppMsg {
extern const unsigned CLOCK_REINIT, GPS_MODE, GPS_POS, GPS_TIME, GPS_ANT_DELAY_COR, TIME_REF,
    INTERNAL_TIME, LEAP_SEC, TIME_FORMAT, CONFIG_COMM, DOWNLOAD_FLASH, SOR_TOD, CONFIG_PERIOD_EMI,
    DISCIPLI, LIMITS_ALARM, PASSWORD, PASSWORD_ENTER, PASSWORD_MODIFY, ABOUT_BOX, VERSION,
    TOD_DISPLAY, UPDATE_MEMBERS, INTERPRET_ACK_FLAGS, LINK_ERROR, PUT_LED_DC_ON, COMM_PROBLEM,
    CLOCK_CHARACT, NETW_CONFIG, KALMAN_PARAM, REMAIN_TIME;
}
