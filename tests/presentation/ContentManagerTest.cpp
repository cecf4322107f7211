/*
 * Fills the content lists, books them with Init and reads the entries back by name and group, with
 * texture widths serving to tell which item was found. It also covers what a lookup gives for an
 * absent name, how a single entry is replaced after booking, and how one manager is reached as the
 * shared instance.
 */
#include "presentation/ContentManager.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace territory {
namespace {

// The size sets both width and height, so two textures of the same name can be told apart by
// width; the pixel pointer stays null because lookups don't need it.
std::shared_ptr<const Texture2D> texture(const char* name, int size = 16) {
    return std::make_shared<const Texture2D>(Texture2D{name, size, size, nullptr});
}

TEST(ContentID, EqualityIsExactAndConversionsGoBothWays) {
    const ContentID plain = "grass";
    EXPECT_EQ(plain, ContentID("grass", ""));
    EXPECT_NE(plain, ContentID("grass", "terrain"));
    EXPECT_NE(plain, ContentID("Grass"));
    EXPECT_EQ(static_cast<std::string>(ContentID("a", "b")), "a");
    const std::pair<std::string, std::string> pair{"a", "b"};
    EXPECT_EQ(ContentID(pair), ContentID("a", "b"));
    EXPECT_EQ((static_cast<std::pair<std::string, std::string>>(ContentID(pair))), pair);
    // The first and third ids are equal, so two remain; this holds only if the hash agrees with
    // equality and takes the group into account.
    const std::unordered_set<ContentID> ids{ContentID("x", ""), ContentID("x", "terrain"), ContentID("x", "")};
    EXPECT_EQ(ids.size(), 2u);
}

TEST(ContentManager, BooksEachListInItsGroupAndTheLaterItemWins) {
    ContentManager content;
    content.textures = {texture("x", 1), texture("dup", 1), texture("dup", 2)};
    // The null entry must be passed over by Init. The name x now stands in three lists with widths
    // 1, 3 and 4, so a lookup in the wrong group shows up as a wrong width.
    content.terrains = {texture("x", 3), nullptr};
    content.unit_tex = {texture("x", 4)};
    auto material = std::make_shared<Material>();
    material->name = "TownMaskMat";
    material->color = {1, 0, 0, 1};
    content.materials = {material};
    content.prefabs = {std::make_shared<const Prefab>(Prefab{"Town"})};
    content.Init();

    EXPECT_EQ(content.GetTex2D("x")->width, 1);
    EXPECT_EQ(content.GetTex2D({"x", "terrain"})->width, 3);
    EXPECT_EQ(content.GetTex2D({"x", "units"})->width, 4);
    EXPECT_EQ(content.GetTex2D("dup")->width, 2);
    EXPECT_EQ(content.GetMaterial("TownMaskMat"), material);
    EXPECT_EQ(content.GetPrefab("Town")->name, "Town");
}

TEST(ContentManager, MissingEntriesGiveTheCallersFallback) {
    ContentManager content;
    content.Init();
    const auto fallback = texture("fallback");
    EXPECT_EQ(content.GetTex2D("absent"), nullptr);
    EXPECT_EQ(content.GetTex2D("absent", fallback), fallback);
    EXPECT_EQ(content.GetSprite("absent"), nullptr);
    EXPECT_EQ(content.GetPrefab("absent"), nullptr);
    EXPECT_EQ(content.GetMaterial("absent"), nullptr);
    auto plain = std::make_shared<Material>();
    plain->name = "Plain";
    content.defaultMaterial(plain);
    EXPECT_EQ(content.GetMaterial("absent"), plain);
    // With no default texture set, the white texture stands in, whereas the default material has
    // to be set before an absent name gives one.
    EXPECT_EQ(content.defaultTexture(), whiteTexture());
    content.defaultTexture(fallback);
    EXPECT_EQ(content.defaultTexture(), fallback);
}

TEST(ContentManager, AddOrSetReplacesOneEntry) {
    ContentManager content;
    content.textures = {texture("icon_empty", 1)};
    content.Init();
    content.AddOrSetTex2D(texture("generated", 8), "icon_empty");
    EXPECT_EQ(content.GetTex2D("icon_empty")->width, 8);
    const auto sprite = std::make_shared<const SpriteAsset>(SpriteAsset{"star", nullptr, {}, {}});
    content.AddOrSetSprite(sprite, "star");
    EXPECT_EQ(content.GetSprite("star"), sprite);
}

TEST(ContentManager, TheScenesManagerIsBookedOnFirstUse) {
    EXPECT_EQ(ContentManager::Instance(), nullptr);
    ContentManager scene;
    scene.textures = {texture("TerrainDefault")};
    {
        // A manager made while another exists doesn't take its place, and its end at the closing
        // brace must leave the first one registered.
        ContentManager later;
        EXPECT_EQ(ContentManager::Instance(), &scene);
    }
    ASSERT_EQ(ContentManager::Instance(), &scene);
    // Init was not called on the scene's manager, so finding the texture shows that Instance
    // booked the lists itself.
    EXPECT_NE(ContentManager::Instance()->GetTex2D("TerrainDefault"), nullptr);
}

}  // namespace
}  // namespace territory
