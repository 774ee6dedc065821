#pragma once
// What the access rules need of a password dialog: the text typed, the first entry kept between
// steps and the step itself. The dialog only collects text; every decision is the owner's.

#include <string>

class CPasswordSteps {
 public:
  virtual ~CPasswordSteps() = default;
  virtual std::string Entry() const = 0;
  virtual std::string FirstEntry() const = 0;
  virtual void SetFirstEntry(std::string text) = 0;
  virtual unsigned Step() const = 0;
  // Shows the prompt of step `n` (a step without one keeps the prompt), clears the entry.
  virtual void SetStep(unsigned n) = 0;
};
