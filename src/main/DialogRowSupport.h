#pragma once
// What the rows of the dialog table share: the usual factory, and fields read from a report's
// record (host byte order, wire layout; the caller has checked the record's size).

#include <array>
#include <cstring>
#include <memory>
#include <span>

#include "main/DialogDescriptor.h"
#include "main/MainDialog.h"

// A dialog built with the main window's message target, owned by the main window.
template <class T>
std::unique_ptr<QWidget> Make(CMainDialog& w) {
  return std::make_unique<T>(w.Target(), &w);
}

template <class T>
T At(std::span<const std::uint8_t> record, std::size_t offset) {
  T v{};
  std::memcpy(&v, record.data() + offset, sizeof v);
  return v;
}

template <class T, std::size_t N>
std::array<T, N> ArrayAt(std::span<const std::uint8_t> record, std::size_t offset) {
  std::array<T, N> a{};
  std::memcpy(a.data(), record.data() + offset, sizeof a);
  return a;
}
