#pragma once
// Fields of a message between wire order and host order, and the typed way in and out of them:
// ComposeBody fills a command's body value after value in the order of its layout, ReadRecord
// reads a report's record the same way. The value types are checked against the layout's field
// widths when the program is compiled, so a builder or a reader cannot drift from the layout.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

#include "link/BigEndian.h"
#include "link/MessageLayouts.h"

// Scratch area a builder fills in host order; the encoder picks the fields out per code.
struct CMessageBody {
  std::array<std::uint8_t, 40000> bytes{};
};

// Converts every field the side carries from `src` into `dst`; other bytes are left alone. Both
// must reach LayoutExtent(layout, side).
inline void ConvertFields(std::uint8_t* dst, const std::uint8_t* src, const CMessageLayout& layout,
                          ESide side) {
  for (const CFieldRun& r : layout.runs) {
    if (!Carries(r, side)) continue;
    for (std::size_t k = 0; k < r.count; ++k) {
      const std::size_t at = r.offset + k * r.width;
      ConvertField(dst + at, src + at, r.width);
    }
  }
}

namespace MessageFieldsDetail {
struct CField {
  std::size_t offset = 0;
  std::size_t width = 0;
};

// Used only in constant expressions: a code without a row fails to compile.
constexpr const CMessageLayout& LayoutOf(std::uint8_t report) { return *FindReportLayout(report); }

constexpr std::size_t FieldCount(std::uint8_t report, ESide side) {
  std::size_t n = 0;
  for (const CFieldRun& r : LayoutOf(report).runs)
    if (Carries(r, side)) n += r.count;
  return n;
}

// The side's fields one by one, in layout order.
template <std::uint8_t Report, ESide Side>
constexpr std::array<CField, FieldCount(Report, Side)> Fields() {
  std::array<CField, FieldCount(Report, Side)> fields{};
  std::size_t i = 0;
  for (const CFieldRun& r : LayoutOf(Report).runs) {
    if (!Carries(r, Side)) continue;
    for (std::size_t k = 0; k < r.count; ++k) fields[i++] = {r.offset + k * r.width, r.width};
  }
  return fields;
}

// A value fills one field; an array of N fills N fields in a row.
template <class T>
struct CValueShape {
  using Element = T;
  static constexpr std::size_t kCount = 1;
};
template <class T, std::size_t N>
struct CValueShape<std::array<T, N>> {
  using Element = T;
  static constexpr std::size_t kCount = N;
};

template <std::uint8_t Report, ESide Side, class... T>
constexpr bool ValuesMatchFields() {
  constexpr auto fields = Fields<Report, Side>();
  constexpr std::array<std::size_t, sizeof...(T)> widths = {
      sizeof(typename CValueShape<T>::Element)...};
  constexpr std::array<std::size_t, sizeof...(T)> counts = {CValueShape<T>::kCount...};
  std::size_t i = 0;
  for (std::size_t v = 0; v < sizeof...(T); ++v) {
    for (std::size_t k = 0; k < counts[v]; ++k, ++i) {
      if (i >= fields.size() || fields[i].width != widths[v]) return false;
    }
  }
  return i == fields.size();
}

template <class T>
void Store(std::uint8_t* base, const CField* fields, std::size_t& i, const T& value) {
  using E = typename CValueShape<T>::Element;
  static_assert(std::is_trivially_copyable_v<E>);
  const E* elements = nullptr;
  if constexpr (CValueShape<T>::kCount == 1) {
    elements = &value;
  } else {
    elements = value.data();
  }
  for (std::size_t k = 0; k < CValueShape<T>::kCount; ++k, ++i)
    std::memcpy(base + fields[i].offset, &elements[k], sizeof(E));
}

template <class T>
void Load(const std::uint8_t* base, const CField* fields, std::size_t& i, T& value) {
  using E = typename CValueShape<T>::Element;
  static_assert(std::is_trivially_copyable_v<E>);
  E* elements = nullptr;
  if constexpr (CValueShape<T>::kCount == 1) {
    elements = &value;
  } else {
    elements = value.data();
  }
  for (std::size_t k = 0; k < CValueShape<T>::kCount; ++k, ++i)
    std::memcpy(&elements[k], base + fields[i].offset, sizeof(E));
}
}  // namespace MessageFieldsDetail

// The body of `Command` with its fields, in layout order, set to `values` (host order).
template <std::uint8_t Command, class... T>
CMessageBody ComposeBody(const T&... values) {
  namespace D = MessageFieldsDetail;
  constexpr std::uint8_t kReport = ReportOf(Command);
  static_assert(D::ValuesMatchFields<kReport, ESide::kCommand, T...>(),
                "the values must be the command's fields, in order and of their widths");
  [[maybe_unused]] static constexpr auto kFields = D::Fields<kReport, ESide::kCommand>();
  CMessageBody body;
  [[maybe_unused]] std::size_t i = 0;
  (D::Store(body.bytes.data(), kFields.data(), i, values), ...);
  return body;
}

// Reads the fields of report `Report`'s record (host order) into `values`, in layout order.
// False, with the values untouched, when the record is too short for them.
template <std::uint8_t Report, class... T>
bool ReadRecord(std::span<const std::uint8_t> record, T&... values) {
  namespace D = MessageFieldsDetail;
  static_assert(D::ValuesMatchFields<Report, ESide::kReport, T...>(),
                "the values must be the report's fields, in order and of their widths");
  static constexpr auto kFields = D::Fields<Report, ESide::kReport>();
  constexpr std::size_t kExtent = LayoutExtent(D::LayoutOf(Report), ESide::kReport);
  if (record.size() < kExtent) return false;
  std::size_t i = 0;
  (D::Load(record.data(), kFields.data(), i, values), ...);
  return true;
}
