#pragma once

#include "document/details/detailspagekind.h"

#include <map>

// What a dialog of the details pages remembers for each page kind while the program runs; a
// page with nothing stored reads as a default-made Choice.
template <class Choice>
class PageChoices {
public:
    // The one store of the program for this kind of choice.
    static PageChoices& Remembered()
    {
        static PageChoices choices;
        return choices;
    }

    Choice Get(DetailsPageKind page) const
    {
        const auto it = m_choices.find(page);
        return it == m_choices.end() ? Choice() : it->second;
    }
    void Set(DetailsPageKind page, const Choice& choice) { m_choices[page] = choice; }

private:
    std::map<DetailsPageKind, Choice> m_choices;
};
