/*
 * Checks how render flags are chosen from a list of driver capabilities, which warnings that
 * brings, and how renderers are reported and recognised. The policy tests put RecordBox in place
 * of the message box function, so warnings collect in shownBoxes and can be compared with each
 * case. The reporting tests capture the log around one call and compare its messages. The drivers
 * are made up here, so the results of the policy tests do not depend on the machine's graphics
 * hardware.
 */
#include <SDL_render.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Vireo/System.h"
#include "tests/LogCapture.h"
#include "tests/TestSupport.h"

namespace {

using testing::StartsWith;

using Vireo::RenderDriverCapabilities;

constexpr std::uint32_t SOFTWARE = SDL_RENDERER_SOFTWARE;
constexpr std::uint32_t ACCELERATED = SDL_RENDERER_ACCELERATED;
constexpr std::uint32_t TARGET = SDL_RENDERER_TARGETTEXTURE;

const char* const NO_DRIVER_BOX = "No Hardware or Software Acceleration Available! ";
const char* const NO_TARGET_BOX =
    "Error your videocard doesn't support TargetTexture! \n IT MAY CAUSE PROGRAM CRASHES!";

// Shared by RecordBox and the fixture, because a plain function pointer has no room for state of
// its own. SetUp empties it, or boxes of an earlier case would count for the next.
std::vector<std::string> shownBoxes;

// Stands in for SDL's simple message box and returns 0, SDL's value for success. The checks on
// flags and title run for every box shown while it is installed.
int RecordBox(std::uint32_t flags, const char* title, const char* message, SDL_Window*) {
    EXPECT_EQ(0u, flags);
    EXPECT_STREQ("Error", title);
    shownBoxes.push_back(message);
    return 0;
}

// Vsync is on for every driver, yet no case expects its flag, so the exact comparison also fails
// if the choice starts to ask for vsync.
RenderDriverCapabilities Driver(bool accelerated, bool software, bool target) {
    RenderDriverCapabilities driver;
    driver.accelerated = accelerated;
    driver.software = software;
    driver.targetTexture = target;
    driver.presentVsync = true;
    return driver;
}

const RenderDriverCapabilities ACCEL_TARGET = Driver(true, false, true);
const RenderDriverCapabilities ACCEL_PLAIN = Driver(true, false, false);
const RenderDriverCapabilities SOFT_TARGET = Driver(false, true, true);
const RenderDriverCapabilities SOFT_PLAIN = Driver(false, true, false);

// The order of drivers is part of the case, and boxes lists the expected messages in the order
// they are shown.
struct PolicyCase {
    const char* name;
    std::vector<RenderDriverCapabilities> drivers;
    std::uint32_t expected;
    std::vector<std::string> boxes;
};

class RenderFlagPolicyTest : public ::testing::TestWithParam<PolicyCase> {
protected:
    void SetUp() override {
        shownBoxes.clear();
        previous = Vireo::SetMessageBoxFunction(RecordBox);
    }
    // The replaced function outlasts the fixture, so the previous one has to be put back for later
    // tests.
    void TearDown() override { Vireo::SetMessageBoxFunction(previous); }
    Vireo::MessageBoxFunction previous = nullptr;
};

TEST_P(RenderFlagPolicyTest, PicksFlagsAndWarnsAsNeeded) {
    const std::uint32_t flags = Vireo::ChooseRenderFlags(GetParam().drivers, nullptr);
    EXPECT_EQ(GetParam().expected, flags);
    EXPECT_EQ(GetParam().boxes, shownBoxes);
}

// The first accelerated driver decides, wherever it stands in the list. If it lacks target
// textures, a software driver that has them wins: {ACCEL_PLAIN, SOFT_TARGET} gives SOFTWARE |
// TARGET. A second accelerated driver does not help: {ACCEL_PLAIN, ACCEL_TARGET} gives ACCELERATED
// alone, and without a warning, since one driver in the list does have targets.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderFlagPolicyTest,
    ::testing::Values(
        PolicyCase{"AcceleratedWithTargets", {ACCEL_TARGET, SOFT_TARGET}, ACCELERATED | TARGET, {}},
        PolicyCase{"AcceleratedLacksTargetsSoftwareHasThem",
                   {ACCEL_PLAIN, SOFT_TARGET},
                   SOFTWARE | TARGET,
                   {}},
        PolicyCase{"NobodyHasTargets", {ACCEL_PLAIN, SOFT_PLAIN}, ACCELERATED, {NO_TARGET_BOX}},
        PolicyCase{"SoftwareListedFirst", {SOFT_TARGET, ACCEL_TARGET}, ACCELERATED | TARGET, {}},
        PolicyCase{"OnlyTheFirstAcceleratedCounts", {ACCEL_PLAIN, ACCEL_TARGET}, ACCELERATED, {}},
        PolicyCase{"SoftwareOnly", {SOFT_TARGET}, SOFTWARE | TARGET, {}},
        PolicyCase{"NoDrivers", {}, 0, {NO_DRIVER_BOX, NO_TARGET_BOX}},
        PolicyCase{"DriversThatCanDoNothing",
                   {Driver(false, false, false)},
                   0,
                   {NO_DRIVER_BOX, NO_TARGET_BOX}}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Uses the fixture only for its box recorder. As a TEST_F it has no parameter, so GetParam() must
// not be called here.
TEST_F(RenderFlagPolicyTest, WarningsAlsoGoToStandardOutputOnly) {
    TestSupport::LogCapture log;
    Vireo::ChooseRenderFlags({}, nullptr);
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(2u, lines.size()) << log;
    EXPECT_THAT(lines[0], StartsWith("No Hardware or Software Acceleration Available! Error: "));
    EXPECT_THAT(lines[1],
                StartsWith("Error your videocard doesn't support TargetTexture! Error: "));
}

// Takes a plain function pointer, so only lambdas without captures fit. The messages are read
// while the capture is still alive.
std::vector<std::string> Captured(void (*write)()) {
    TestSupport::LogCapture log;
    write();
    return log.Messages();
}

// Both calls get the same four flags: the driver's list puts PRESENTVSYNC before TARGETTEXTURE,
// the chosen flags the other way round and with an empty message at the end.
TEST(RenderReportTest, DriverCapabilitiesAndChosenFlagsListInTheirOwnOrders) {
    const auto driver = Captured([] {
        SDL_RendererInfo info{};
        info.name = "everything";
        info.flags = SDL_RENDERER_SOFTWARE | SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                     SDL_RENDERER_TARGETTEXTURE;
        Vireo::LogRendererInfo(info);
    });
    EXPECT_EQ((std::vector<std::string>{"- everything", "\t\tSOFTWARE", "\t\tACCELERATED",
                                        "\t\tPRESENTVSYNC", "\t\tTARGETTEXTURE"}),
              driver);
    const auto chosen = Captured([] {
        Vireo::LogRenderFlags(SDL_RENDERER_SOFTWARE | SDL_RENDERER_ACCELERATED |
                              SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    });
    EXPECT_EQ((std::vector<std::string>{"Used Render Flags:", "\t\tSOFTWARE", "\t\tACCELERATED",
                                        "\t\tTARGETTEXTURE", "\t\tPRESENTVSYNC", ""}),
              chosen);
}

struct RasteriserCase {
    const char* renderer;
    bool software;
};

class SoftwareRasteriserTest : public ::testing::TestWithParam<RasteriserCase> {};

TEST_P(SoftwareRasteriserTest, OnlyMesasCpuRasterisersCount) {
    EXPECT_EQ(GetParam().software, Vireo::IsSoftwareRasteriser(GetParam().renderer))
        << GetParam().renderer;
}

// Upper and lower case count alike, and "LLVM" alone is not enough: the name has to contain more,
// as "llvmpipe" does.
INSTANTIATE_TEST_SUITE_P(
    Renderers, SoftwareRasteriserTest,
    ::testing::Values(RasteriserCase{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
                      RasteriserCase{"softpipe", true}, RasteriserCase{"Mesa swrast", true},
                      RasteriserCase{"Software Rasterizer", true}, RasteriserCase{"LLVMPIPE", true},
                      // A real GPU whose shader compiler is LLVM is still a GPU.
                      RasteriserCase{"AMD Radeon RX 580 (radeonsi, polaris10, LLVM 15.0.6)", false},
                      RasteriserCase{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                      RasteriserCase{"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
                      RasteriserCase{"", false}));

TEST(RenderReportTest, RendererForNoWindowIsRefused) {
    TestSupport::LogCapture log;
    SDL_Renderer* renderer = Vireo::CreateAndLogRenderer(nullptr);
    const auto lines = log.Messages();
    EXPECT_EQ(nullptr, renderer);
    ASSERT_EQ(1u, lines.size());
    EXPECT_THAT(lines[0],
                StartsWith("[ERROR] Couldn't create renderer because Window is NULL! Error: "));
    // The search stops before the line number, so that edits to System.cpp do not break the test.
    EXPECT_NE(std::string::npos, lines[0].find(" CreateAndLogRenderer() Vireo/System.cpp line "));
}

}  // namespace
