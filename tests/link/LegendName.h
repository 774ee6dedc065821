#pragma once
// Names parameterised cases after their `legend`, so a failure says which case broke.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

struct CLegendName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& tested) const {
    std::string name = tested.param.legend;
    for (char& ch : name) {
      if (!std::isalnum(static_cast<unsigned char>(ch))) {
        ch = '_';
      }
    }
    return name;
  }
};
