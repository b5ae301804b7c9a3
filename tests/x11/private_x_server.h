// Every run of these tests gets an Xvfb of its own, started before the first test and stopped
// after the last: the machine running them may have no display, and the pointer, its grabs and
// the focus must be the tests' alone.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

namespace x11_test {

class PrivateXServer : public testing::Environment {
 public:
  // Points DISPLAY at the new server.
  void SetUp() override;
  void TearDown() override;

 private:
  pid_t server_ = -1;
};

}  // namespace x11_test
