// The component library's own bookkeeping, on the headless backend: the texts it hands to the
// platform, the controls it builds from a layout, and the handlers it calls.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ui/form.h"
#include "ui/text.h"

namespace {

using ui::TControlKind;

// The platform is given CString(): it must end where the text does, whether the buffer was
// just made, kept from a longer text, or filled from a view into the middle of another string.
TEST(TextTest, IsTheAssignedTextAndTerminatedThereAsItGrowsAndShrinks) {
  const std::string longer = "a line much longer than the first text was";
  const std::string_view steps[] = {"", "X3 ", longer, "ab", std::string_view(longer).substr(2, 4),
                                    ""};
  ui::TText text("Device not created");
  EXPECT_EQ(text.View(), "Device not created");
  EXPECT_EQ(std::string(text.CString()), "Device not created");
  for (std::string_view step : steps) {
    text.Assign(step);
    EXPECT_EQ(text.View(), step);
    EXPECT_EQ(std::string(text.CString()), step);
  }
}

// Messages are built by appending pieces, one of them possibly a view into the text itself.
TEST(TextTest, AppendsPiecesAndStaysTerminated) {
  ui::TText text;
  EXPECT_EQ(std::string(text.CString()), "");
  text.Append("velmo: ");
  text.Append("cannot write \"");
  text.Append(std::string_view("x.log and more", 5));
  text.Append("\"");
  EXPECT_EQ(text.View(), "velmo: cannot write \"x.log\"");
  text.Append(text.View().substr(0, 5));
  EXPECT_EQ(std::string(text.CString()), "velmo: cannot write \"x.log\"velmo");
}

constexpr std::string_view kItems[] = {"&One", "&Two"};
constexpr ui::TControlSpec kControls[] = {
    {"Box", TControlKind::GroupBox, "", {0, 0, 50, 50}, "Box", {}, 0},
    {"Inner", TControlKind::Label, "Box", {4, 4, 20, 10}, "Inner"},
    {"Choice", TControlKind::RadioGroup, "", {60, 0, 50, 50}, "Choice", kItems, 1},
};
constexpr ui::TFormSpec kLayout{"Test", 0, 0, 120, 60, "MS Sans Serif", -11, kControls};

TEST(FormTest, BuildsTheControlsOfItsLayoutInOrderInsideTheirParents) {
  ui::TForm form(kLayout);
  ASSERT_EQ(form.Controls().size(), 3u);
  const ui::TControl& box = *form.Controls()[0];
  const ui::TControl& inner = *form.Controls()[1];
  EXPECT_EQ(box.Name(), "Box");
  EXPECT_EQ(box.Parent(), nullptr);
  EXPECT_EQ(inner.Name(), "Inner");
  EXPECT_EQ(inner.Parent(), &box);
  EXPECT_EQ(inner.Caption(), "Inner");
  auto& choice = form.Find<ui::TRadioGroup>("Choice");
  EXPECT_EQ(&choice, form.Controls()[2].get());
  ASSERT_EQ(choice.Items().size(), 2u);
  EXPECT_EQ(choice.Items()[1], "&Two");
  EXPECT_EQ(form.FindControl("Missing"), nullptr);
}

TEST(FormDeathTest, FindingAControlAsAnotherKindEndsTheProgram) {
  ui::TForm form(kLayout);
  EXPECT_DEATH(form.Find<ui::TButton>("Inner"), "Inner");
  EXPECT_DEATH(form.Find<ui::TLabel>("Missing"), "Missing");
}

struct THandlers {
  std::vector<std::string> calls;
  void First(const ui::TMessage& message) {
    calls.push_back("first " + std::to_string(message.WParam));
  }
  void Second(const ui::TMessage& message) {
    calls.push_back("second " + std::to_string(message.WParam));
  }
  void Clicked() { calls.push_back("clicked"); }
};

TEST(FormTest, DeliversABoundMessageToItsLatestHandlerOnly) {
  ui::TForm form(kLayout);
  THandlers handlers;
  form.BindMessage(ui::WmTimer, ui::Bind<&THandlers::First>(handlers));
  form.BindMessage(ui::WmTimer, ui::Bind<&THandlers::Second>(handlers));
  EXPECT_TRUE(form.Deliver({ui::WmTimer, 7, 0}));
  EXPECT_FALSE(form.Deliver({ui::WmTimer + 1, 8, 0}));
  EXPECT_EQ(handlers.calls, std::vector<std::string>{"second 7"});
}

TEST(FormTest, AControlCallsTheMethodBoundToItsClick) {
  ui::TForm form(kLayout);
  THandlers handlers;
  auto& choice = form.Find<ui::TRadioGroup>("Choice");
  choice.Click();  // nothing bound yet
  choice.OnClick = ui::Bind<&THandlers::Clicked>(handlers);
  choice.SetItemIndex(1);
  choice.SetItemIndex(1);  // no change, no click
  EXPECT_EQ(handlers.calls, std::vector<std::string>{"clicked"});
}

}  // namespace
