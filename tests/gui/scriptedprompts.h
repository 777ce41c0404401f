#ifndef RAVO_TESTS_GUI_SCRIPTEDPROMPTS_H
#define RAVO_TESTS_GUI_SCRIPTEDPROMPTS_H

#include "gui/prompts.h"

#include <deque>
#include <string>
#include <vector>

// Answers the windows' questions from a script, in order, and records what was asked and which
// errors were shown. While it lives it is the program's prompts. A question without a scripted
// answer is cancelled. Answers are bytes: a chooser hands them over as they are, a text entry
// as the UTF-8 text that they are.
class ScriptedPrompts : public qelPrompts
{
public:
    struct Question
    {
        wxString title;    // chooser title or text-entry message
        wxString wildcard; // file choosers only
        long style = 0;    // file choosers only
    };

    ScriptedPrompts() { setPrompts(this); }
    ~ScriptedPrompts() override { setPrompts(nullptr); }

    // The next question is answered with this; cancelled when ok is false.
    void answer(const std::string& text, int filterIndex = 0, bool ok = true)
    {
        answers.push_back({text, filterIndex, ok});
    }

    bool chooseFile(wxWindow*, const wxString& title, const wxString& wildcard, long style,
                    qelFileChoice* choice) override
    {
        asked.push_back({title, wildcard, style});
        return next(&choice->path, &choice->filterIndex);
    }
    bool chooseDirectory(wxWindow*, const wxString& title, std::string* path) override
    {
        asked.push_back({title, wxString(), 0});
        return next(path, nullptr);
    }
    bool enterText(wxWindow*, const wxString& message, const wxString&, wxString* text) override
    {
        asked.push_back({message, wxString(), 0});
        std::string typed;
        if (!next(&typed, nullptr))
            return false;
        *text = wxString::FromUTF8(typed.data(), typed.size());
        return true;
    }

    void showError(wxWindow*, const wxString& title, const std::string& message) override
    {
        errors.push_back({title, message});
    }

    struct Error
    {
        wxString title;
        std::string message;
    };

    std::vector<Question> asked;
    std::vector<Error> errors;

private:
    struct Answer
    {
        std::string text;
        int filterIndex;
        bool ok;
    };

    bool next(std::string* text, int* filterIndex)
    {
        if (answers.empty())
            return false;
        const Answer a = answers.front();
        answers.pop_front();
        if (!a.ok)
            return false;
        *text = a.text;
        if (filterIndex)
            *filterIndex = a.filterIndex;
        return true;
    }

    std::deque<Answer> answers;
};

#endif
