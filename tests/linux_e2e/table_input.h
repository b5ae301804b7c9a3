// The input of the shared table's cases, given to the program as a user's mouse gives it.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "input_table.h"
#include "velmo_under_test.h"

namespace input_table {

// For the parameters of the test cases.
void PrintTo(TStyle style, std::ostream* out);

}  // namespace input_table

namespace linux_e2e {

// For the names of the test cases.
std::string StyleName(const ::testing::TestParamInfo<input_table::TStyle>& style);

void Inject(TVelmo& velmo, const input_table::TInput& input);

// Waits until the data lines from the n-th on match or fail, or the deadline passes.
input_table::TMatch WaitForLines(TVelmo& velmo,
                                 const std::vector<input_table::TExpectedLine>& expected,
                                 std::size_t from);

}  // namespace linux_e2e
