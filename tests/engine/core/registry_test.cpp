/*
 * Checks that a registry files component types under their unqualified name and keeps the first
 * type to claim one. Later claimants are recorded as clashes, which reportClashes turns into log
 * errors and a false result. The three Label types exist only to collide, and each test fills a
 * registry of its own so that the expected clash list is exact.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/registry.h"

using ::testing::ElementsAre;

// Three component types that share their unqualified name.
namespace cards {
struct Label : eng::Component {};
}  // namespace cards
namespace signs {
struct Label : eng::Component {};
}  // namespace signs
namespace maps {
struct Label : eng::Component {};
}  // namespace maps

namespace {

TEST(RegistryTest, ASecondTypeUnderATakenNameIsLeftOutAndTheFirstStillCreates) {
    eng::Registry registry;
    eng::registerComponent<cards::Label>("cards::Label", registry);
    eng::registerComponent<signs::Label>("signs::Label", registry);

    EXPECT_THAT(registry.clashes(),
                ElementsAre("Two component types are registered under the name \"Label\": "
                            "cards::Label and signs::Label"));
    // The lookup uses the name without its namespace, although the type was registered as
    // "cards::Label".
    const eng::TypeInfo* found = registry.find("Label");
    ASSERT_NE(found, nullptr);
    // The cast tells the two Label types apart, which the shared name cannot.
    EXPECT_NE(dynamic_cast<cards::Label*>(found->create().get()), nullptr);
    EXPECT_EQ(registry.find(typeid(cards::Label)), found);
    // The type that came second cannot be found by its C++ type either, so it is left out
    // altogether.
    EXPECT_EQ(registry.find(typeid(signs::Label)), nullptr);
}

TEST(RegistryTest, ATypeRegisteredAgainUnderItsNameIsNoClash) {
    eng::Registry registry;
    eng::registerComponent<cards::Label>("cards::Label", registry);
    // Both spellings shorten to "Label" and the type is the same, so nothing is contested.
    eng::registerComponent<cards::Label>("Label", registry);
    EXPECT_TRUE(registry.clashes().empty());
    EXPECT_EQ(registry.find("Label"), registry.find(typeid(cards::Label)));
}

TEST(RegistryTest, EveryClashIsLoggedAsOneErrorLineAndFailsTheCheck) {
    eng::Registry registry;
    eng::registerComponent<cards::Label>("cards::Label", registry);
    {
        // This capture ends with its block, before the clashes are made, and shows that a registry
        // without clashes reports true and logs nothing.
        eng::LogCapture log;
        EXPECT_TRUE(eng::reportClashes(registry));
        EXPECT_TRUE(log.entries().empty());
    }
    eng::registerComponent<signs::Label>("signs::Label", registry);
    eng::registerComponent<maps::Label>("maps::Label", registry);
    eng::LogCapture log;
    EXPECT_FALSE(eng::reportClashes(registry));
    // Both lines name cards::Label first: signs::Label never took the name, so maps::Label clashes
    // with the original holder.
    EXPECT_THAT(log.texts(eng::LogLevel::Error),
                ElementsAre("Two component types are registered under the name \"Label\": "
                            "cards::Label and signs::Label",
                            "Two component types are registered under the name \"Label\": "
                            "cards::Label and maps::Label"));
    // Counts entries of every level, so no extra warning or info line may come with the two
    // errors.
    EXPECT_EQ(log.entries().size(), 2u);
}

}  // namespace
