/*
 * Checks the dialog template table: each listed id resolves through FindTemplate to a template
 * with that id, an unknown id gives null, and in every template the controls lie inside the
 * dialog, ids are unique and pictures name an image.
 */
#include <gtest/gtest.h>

#include <set>

#include "res/Templates.h"

// Closed, a drop-down list is about this tall; its template height is that of the dropped list.
constexpr int kClosedComboHeight = 12;

TEST(TemplatesTest, EveryTemplateIsFoundByItsId) {
  for (unsigned id : {102u, 115u, 116u, 118u, 122u, 142u, 150u, 152u, 153u, 154u, 1540u}) {
    const CDialogTemplate* t = FindTemplate(id);
    ASSERT_NE(t, nullptr) << id;
    EXPECT_EQ(t->id, id);
  }
  EXPECT_EQ(FindTemplate(9999), nullptr);
}

TEST(TemplatesTest, ControlsFitTheirDialogAndIdsAreUnique) {
  for (const CDialogTemplate* t : AllTemplates()) {
    std::set<int> ids;
    for (const CControlTemplate& c : t->controls) {
      // Id -1 marks controls that are never looked up, such as labels, and may repeat.
      if (c.id != -1) {
        EXPECT_TRUE(ids.insert(c.id).second) << t->id << " repeats " << c.id;
      }
      // A combo's template height covers its dropped list, so only its closed height has to fit
      // inside the dialog.
      const int h = c.kind == EControlKind::kCombo ? kClosedComboHeight : c.h;
      EXPECT_GE(c.x, 0) << t->id << "/" << c.id;
      EXPECT_GE(c.y, 0) << t->id << "/" << c.id;
      EXPECT_LE(c.x + c.w, t->cx) << t->id << "/" << c.id;
      EXPECT_LE(c.y + h, t->cy) << t->id << "/" << c.id;
      if (c.kind == EControlKind::kPicture) {
        EXPECT_NE(c.image, 0u) << t->id << "/" << c.id;
      }
    }
  }
}
