/*
 * Checks that a CScriptedPrompts replaces Prompts() while it lives and restores the previous
 * service when destroyed. It answers boxes from answers and then IDYES, answers file dialogs from
 * paths and then with no value, and records every request.
 */
#include <gtest/gtest.h>

#include "platform/Prompts.h"

TEST(PromptsTest, ScriptedResponderRecordsAndAnswersThenRestores) {
  CPromptService* before = &Prompts();
  {
    CScriptedPrompts script;
    script.answers = {IDNO};
    script.paths = {std::string("/tmp/a.his")};
    EXPECT_EQ(&Prompts(), &script);
    EXPECT_EQ(Prompts().MessageBox("Delete?", "", MB_YESNO), IDNO);
    EXPECT_EQ(Prompts().MessageBox("Again?", "", MB_YESNO), IDYES);
    EXPECT_EQ(Prompts().OpenFileName({"*.his", "*.his", "his"}), "/tmp/a.his");
    EXPECT_FALSE(Prompts().SaveFileName({}).has_value());
    ASSERT_EQ(script.shown.size(), 2u);
    EXPECT_EQ(script.shown[0].text, "Delete?");
    EXPECT_EQ(script.fileRequests.size(), 2u);
  }
  EXPECT_EQ(&Prompts(), before);
}
