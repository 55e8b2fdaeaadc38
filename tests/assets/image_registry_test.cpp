// Image lookups.
#include "assets/image_registry.h"

#include <gtest/gtest.h>

#include <memory>

namespace zev2 {
namespace {

TEST(ImageRegistry, LookupReadsTheSlotOfIdAndVariant) {
  auto images = std::make_unique<ImageRegistry>();
  images->handles[3 * 100 + 7] = 42;
  images->handles[45 * 100 + 18] = 7;
  EXPECT_EQ(image(*images, 3, 7), 42);
  EXPECT_EQ(image(*images, 45, 18), 7);
  EXPECT_EQ(usable_image_count(*images), 2);
}

TEST(ImageRegistry, OutsideTheTableIsNoPicture) {
  auto images = std::make_unique<ImageRegistry>();
  for (int& h : images->handles) h = 5;
  EXPECT_EQ(image(*images, 0, 0), 0);
  EXPECT_EQ(image(*images, 46, 0), 0);
  EXPECT_EQ(image(*images, 3, 100), 0);
  EXPECT_EQ(image(*images, 3, -1), 0);
}

TEST(ImageRegistry, VariantTwoOfTheInterfaceIsNeverFilled) {
  auto images = std::make_unique<ImageRegistry>();
  load_all_images(*images);   // whatever loads, (19, 2) has no file
  EXPECT_EQ(image(*images, kImageInterface, 2), 0);
}

}  // namespace
}  // namespace zev2
