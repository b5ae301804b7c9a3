// Making the DirectInput object and the mouse, and their reference counts.
#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "dinput/com_ref.h"
#include "dinput/runtime.h"
#include "dinput/x11/interface_ids.h"

namespace x11_test {
namespace {

using dinput::HRESULT;

// One call of the create function and the answer it must give. `name` becomes the last part of the
// generated test's name, so it must be unique in the list and hold only letters, digits and
// underscores.
struct CreateCase {
  const char* name;
  dinput::DWORD version;
  dinput::GUID iid;
  bool aggregated;
  HRESULT expected;
};

class DirectInput8CreateTest : public testing::TestWithParam<CreateCase> {};

TEST_P(DirectInput8CreateTest, Answers) {
  const CreateCase& c = GetParam();
  const dinput::Runtime runtime = dinput::LoadRuntime();
  ASSERT_TRUE(runtime.create);
  int someone = 0;  // an outer object is only passed along, never called
  auto* outer = reinterpret_cast<dinput::IUnknown*>(&someone);
  void* made = &someone;  // must be overwritten, also on failure
  EXPECT_EQ(runtime.create(nullptr, c.version, c.iid, &made, c.aggregated ? outer : nullptr),
            c.expected);
  if (dinput::Failed(c.expected)) {
    EXPECT_EQ(made, nullptr);
  } else {
    ASSERT_NE(made, nullptr);
    // Creation hands out exactly one reference, so giving it back must leave a count of 0. The
    // case that asks for IUnknown can go through the same cast, since Release has the same place
    // in both interfaces.
    EXPECT_EQ(static_cast<dinput::IDirectInput8A*>(made)->Release(), 0u);
  }
}

// Each failing case changes one argument of the `version8` call, so its error can be put down to
// that argument. A version below 0x0800 and one above it are told apart by different errors.
INSTANTIATE_TEST_SUITE_P(
    Calls, DirectInput8CreateTest,
    testing::Values(
        CreateCase{"version8", 0x0800, dinput::IID_IDirectInput8A, false, dinput::DI_OK},
        CreateCase{"asIUnknown", 0x0800, dinput::x11::IID_IUnknown, false, dinput::DI_OK},
        CreateCase{"olderVersion", 0x0700, dinput::IID_IDirectInput8A, false,
                   dinput::DIERR_BETADIRECTINPUTVERSION},
        CreateCase{"newerVersion", 0x0900, dinput::IID_IDirectInput8A, false,
                   dinput::DIERR_OLDDIRECTINPUTVERSION},
        CreateCase{"otherInterface", 0x0800, dinput::x11::IID_IDirectInputDevice8A, false,
                   dinput::DIERR_NOINTERFACE},
        CreateCase{"aggregated", 0x0800, dinput::IID_IDirectInput8A, true,
                   dinput::DIERR_NOAGGREGATION}),
    [](const auto& named) { return named.param.name; });

// The DirectInput object the program makes, with no device yet.
class DirectInputTest : public testing::Test {
 protected:
  void SetUp() override {
    const dinput::Runtime runtime = dinput::LoadRuntime();
    ASSERT_EQ(
        runtime.create(runtime.instance, dinput::DIRECTINPUT_VERSION, dinput::IID_IDirectInput8A,
                       reinterpret_cast<void**>(directInput.Out()), nullptr),
        dinput::DI_OK);
  }

  // Empty unless the answer is a success.
  HRESULT CreateMouse(dinput::ComRef<dinput::IDirectInputDevice8A>& made,
                      const dinput::GUID& device = dinput::GUID_SysMouse) {
    const HRESULT result = directInput->CreateDevice(device, made.Out(), nullptr);
    EXPECT_EQ(bool(made), !dinput::Failed(result));
    return result;
  }

  dinput::ComRef<dinput::IDirectInput8A> directInput;
};

TEST_F(DirectInputTest, TheSystemMouseIsTheOnlyDevice) {
  dinput::ComRef<dinput::IDirectInputDevice8A> made;
  EXPECT_EQ(CreateMouse(made), dinput::DI_OK);
  // `made` still holds the mouse from the call before, so the check inside CreateMouse also shows
  // that a failed creation leaves the reference empty instead of keeping the old device.
  EXPECT_EQ(CreateMouse(made, dinput::GUID_XAxis), dinput::DIERR_DEVICENOTREG);
}

TEST_F(DirectInputTest, DeviceCannotBeAggregated) {
  int someone = 0;
  dinput::ComRef<dinput::IDirectInputDevice8A> made;
  EXPECT_EQ(directInput->CreateDevice(dinput::GUID_SysMouse, made.Out(),
                                      reinterpret_cast<dinput::IUnknown*>(&someone)),
            dinput::DIERR_NOAGGREGATION);
  EXPECT_FALSE(made);
}

// Sets DISPLAY for the scope of a test and puts it back.
class DisplayVariable {
 public:
  explicit DisplayVariable(const char* value) : saved_(std::getenv("DISPLAY")) {
    if (value)
      setenv("DISPLAY", value, 1);
    else
      unsetenv("DISPLAY");
  }
  ~DisplayVariable() { setenv("DISPLAY", saved_.c_str(), 1); }

 private:
  // A copy, since setenv may invalidate the pointer getenv gave. DISPLAY has to be set when the
  // object is made: a string cannot be built from null.
  std::string saved_;
};

TEST_F(DirectInputTest, WithoutADisplayThereIsNoMouse) {
  // No display named, and one that no server answers for.
  for (const char* display : {static_cast<const char*>(nullptr), ":4093"}) {
    // Made anew on each pass, so DISPLAY has its old value again before the next one is tried.
    DisplayVariable variable(display);
    dinput::ComRef<dinput::IDirectInputDevice8A> made;
    EXPECT_EQ(CreateMouse(made), dinput::DIERR_NOTFOUND) << (display ? display : "(unset)");
  }
}

// Counts directory entries, so ".", ".." and the descriptor opendir itself uses are included: with
// only 0, 1 and 2 open the result is 6. That surplus is the same on each call, so only differences
// between two results mean anything. It is 0 if the directory cannot be opened.
int OpenDescriptors() {
  int count = 0;
  if (DIR* directory = opendir("/proc/self/fd")) {
    while (readdir(directory)) ++count;
    closedir(directory);
  }
  return count;
}

TEST_F(DirectInputTest, TheLastReleaseOfTheMouseClosesItsConnection) {
  // Taken with the DirectInput object already made, so the differences below belong to the mouse
  // alone.
  const int before = OpenDescriptors();
  dinput::ComRef<dinput::IDirectInputDevice8A> device;
  ASSERT_EQ(CreateMouse(device), dinput::DI_OK);
  EXPECT_EQ(OpenDescriptors(), before + 1);

  EXPECT_EQ(device->AddRef(), 2u);
  EXPECT_EQ(device->Release(), 1u);
  EXPECT_EQ(OpenDescriptors(), before + 1);

  // The DirectInput object going first does not take the device with it.
  directInput.Reset();
  EXPECT_EQ(OpenDescriptors(), before + 1);
  device.Reset();
  EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(DirectInputTest, QueryInterfaceCountsLikeAddRef) {
  dinput::ComRef<dinput::IDirectInputDevice8A> device;
  ASSERT_EQ(CreateMouse(device), dinput::DI_OK);
  struct Query {
    dinput::IUnknown* object;
    dinput::GUID iid;
    bool answered;
  };
  // The pointers are borrowed from the two references above. The DirectInput object is expected to
  // count 1 although a device made from it is alive.
  const Query queries[] = {
      {directInput.Get(), dinput::x11::IID_IUnknown, true},
      {directInput.Get(), dinput::IID_IDirectInput8A, true},
      {directInput.Get(), dinput::x11::IID_IDirectInputDevice8A, false},
      {device.Get(), dinput::x11::IID_IUnknown, true},
      {device.Get(), dinput::x11::IID_IDirectInputDevice8A, true},
      {device.Get(), dinput::IID_IDirectInput8A, false},
  };
  for (const Query& query : queries) {
    int someone = 0;
    void* answer = &someone;
    const HRESULT queried = query.object->QueryInterface(query.iid, &answer);
    if (query.answered) {
      EXPECT_EQ(queried, dinput::DI_OK);
      EXPECT_EQ(answer, query.object);
      // One reference held by the test, one by the query.
      EXPECT_EQ(query.object->Release(), 1u);
    } else {
      EXPECT_EQ(queried, dinput::DIERR_NOINTERFACE);
      EXPECT_EQ(answer, nullptr);
      // A refused query must not leave a reference behind: the count was 1, so AddRef has to
      // answer 2, where a leaked one would make it 3. The Release after it restores the count for
      // the next query.
      EXPECT_EQ(query.object->AddRef(), 2u);
      query.object->Release();
    }
  }
}

}  // namespace
}  // namespace x11_test
