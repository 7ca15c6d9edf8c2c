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

// The messages one after another, each ended by 0x1E: how steps in a child process pass back what
// they were told, in a file beside their disk.
inline std::string toldInOne(const std::vector<std::string>& messages) {
    std::string told;
    for (const std::string& message : messages) told += message + '\x1E';
    return told;
}
