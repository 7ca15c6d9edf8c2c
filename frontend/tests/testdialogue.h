// A message box for the file logic's tests: keeps every message and question, answers from a script.
#pragma once

#include <string>
#include <vector>

#include "logic/filework.h"

class ScriptedDialogue : public Dialogue {
public:
    void inform(const std::string& text) override { messages.push_back(text); }
    bool confirm(const std::string& question) override {
        questions.push_back(question);
        return answerYes;
    }

    std::vector<std::string> messages;
    std::vector<std::string> questions;
    bool answerYes = true;
};
