#include "document/printstate.h"

#include "model/page.h"
#include "model/score.h"

#include <exception>

PrintState::PrintState(Score &score, Reach reach)
    : m_score(score), m_reach(reach), m_exceptions(std::uncaught_exceptions())
{
    enter(score, reach);
}

PrintState::~PrintState()
{
    leave(m_score, m_reach);
    if (std::uncaught_exceptions() <= m_exceptions)
        return;
    // Drawn again from the event loop, once the failure is told and the
    // memory given back; nothing may leave a destructor run by an exception.
    try {
        m_score.requestRegeneration();
    } catch (...) {
    }
}

void PrintState::enter(Score &score, Reach reach)
{
    if (reach == Reach::Sheets) {
        score.page->setScreenDecorations(false);
        score.selectedMeasures.clear();
    }
    score.cleanOutput = true;
}

void PrintState::leave(Score &score, Reach reach)
{
    if (reach == Reach::Sheets)
        score.page->setScreenDecorations(true);
    score.cleanOutput = false;
}
