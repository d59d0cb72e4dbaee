#pragma once

#include "common/Interaction.h"

#include <memory>

namespace Tools {

// Unattended on the calling thread alone for the life of the scope (a bulk
// import): its messages go to the log and each of its questions gets the
// default button it names (a question that defaults to No is answered No);
// its progress, notifications, jobs, inputs and file choices still go to the
// installed interaction, and every other thread still reaches the user.
// TAttended lifts it on this thread while a question of the caller's own
// must reach the user.
class TUnattendedScope {
public:
    TUnattendedScope();
    ~TUnattendedScope();
    TUnattendedScope(const TUnattendedScope &) = delete;
    TUnattendedScope &operator=(const TUnattendedScope &) = delete;

    class TAttended {
    public:
        TAttended();
        ~TAttended();
        TAttended(const TAttended &) = delete;
        TAttended &operator=(const TAttended &) = delete;

    private:
        IInteraction *m_former;
    };

private:
    std::unique_ptr<IInteraction> m_interaction;
    IInteraction *m_former;
};

} // namespace Tools
