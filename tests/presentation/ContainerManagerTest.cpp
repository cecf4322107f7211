/*
 * Registers small items in a static, process-wide container and checks what it does with
 * duplicates, misses and clearing. The template argument of Add is the key, and the same type has
 * to be named to Get, Contains or Remove; the item's own class plays no part in the lookup.
 * Because the tests share the container, the fixture empties it after each of them.
 */
#include "presentation/ContainerManager.h"

#include <gtest/gtest.h>

namespace territory {
namespace {

// Adds nothing to the item interface; it gives a Service a second type to be registered under.
class IClock : public IContainerItem {};

class Service : public IClock {
public:
    // disposed points to a counter owned by the test and may be null, in which case Dispose counts
    // nothing.
    explicit Service(int tag_, int* disposed_ = nullptr) : tag(tag_), disposed(disposed_) {}
    std::type_index ItemType() const override { return typeid(Service); }
    void Dispose() override {
        if (disposed) ++*disposed;
    }
    int tag;
    int* disposed;
};

class Other : public IContainerItem {
public:
    std::type_index ItemType() const override { return typeid(Other); }
    void Dispose() override {}
};

class ContainerManagerTest : public testing::Test {
protected:
    // Empties the map directly, without going through Clear, so items left by one test do not make
    // an Add in the next fail as duplicates.
    void TearDown() override { ContainerManager::containerItems.clear(); }
};

TEST_F(ContainerManagerTest, ASecondItemOfATypeIsRefusedUnlessReplaced) {
    ContainerManager::Add<IClock>(std::make_shared<Service>(1));
    testing::internal::CaptureStderr();
    ContainerManager::Add<IClock>(std::make_shared<Service>(2));
    const std::string log = testing::internal::GetCapturedStderr();
    // The registered type, then the new item and the present one.
    const std::string type = readableTypeName(typeid(IClock)), item = readableTypeName(typeid(Service));
    EXPECT_NE(log.find("Failed add new item (type=" + type + ", obj=" + item + ") to the container due to services (type=" +
                       type + ", obj=" + item + ") already exist."),
              std::string::npos)
        << log;
    EXPECT_EQ(ContainerManager::Get<Service>(), nullptr);  // registered under IClock, not its own class
    // Tag 1 shows that the refused second item did not displace the first; the cast is needed to
    // reach tag through IClock.
    EXPECT_EQ(std::dynamic_pointer_cast<Service>(ContainerManager::Get<IClock>())->tag, 1);
    ContainerManager::AddOrReplace<IClock>(std::make_shared<Service>(3));
    EXPECT_EQ(std::dynamic_pointer_cast<Service>(ContainerManager::Get<IClock>())->tag, 3);
}

TEST_F(ContainerManagerTest, TheKeyIsTheTypeRegisteredUnder) {
    ContainerManager::Add<IClock>(std::make_shared<Service>(7));
    EXPECT_TRUE(ContainerManager::Contains<IClock>());
    EXPECT_FALSE(ContainerManager::Contains<Service>());
    EXPECT_TRUE(ContainerManager::Contains(typeid(IClock)));
    EXPECT_NE(ContainerManager::Get<IClock>(), nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ContainerManager::Get<Service>(), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Container item " + readableTypeName(typeid(Service)) +
                                                          " isn't exist in the container."),
              std::string::npos);
    // Where a fallback is passed, a miss gives back that same pointer instead of null.
    const auto fallback = std::make_shared<Service>(9);
    EXPECT_EQ(ContainerManager::Get<Service>(fallback), fallback);
    ContainerManager::Remove<IClock>();
    EXPECT_FALSE(ContainerManager::Contains<IClock>());
}

TEST_F(ContainerManagerTest, ClearDisposesEveryItem) {
    int disposed = 0;
    ContainerManager::Add<Service>(std::make_shared<Service>(1, &disposed));
    // Two Services fit side by side because their keys differ, and both share one counter; Other
    // has none, so the expected count is 2, not 3.
    ContainerManager::Add<IClock>(std::make_shared<Service>(2, &disposed));
    ContainerManager::Add<Other>(std::make_shared<Other>());
    ContainerManager::Clear();
    EXPECT_EQ(disposed, 2);
    EXPECT_TRUE(ContainerManager::containerItems.empty());
}

}  // namespace
}  // namespace territory
