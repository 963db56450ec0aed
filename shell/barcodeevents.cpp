/*
 * A linear search turns a kind letter into its number, and a switch turns the number into the
 * event class fired on the source. The letter table and the BarcodeKind values have to stay in the
 * same order, as nothing else ties them together.
 */
#include "shell/barcodeevents.h"

#include <array>

namespace {

// Indexed by kind number less one.
constexpr std::array<char16_t, 11> kKindLetters = {u'S', u'I', u'O', u'R', u'D', u'P',
                                                   u'C', u'T', u'K', u'H', u'.'};

// The template argument fixes the concrete class; the event itself lives only until this call
// returns.
template <class EventType>
void Fire(EventSource& source, const QString& text)
{
    EventType event(text);
    source.Fire(event);
}

} // namespace

int BarcodeKindOf(char16_t character)
{
    // "O" sits at index 2 and gives 3, BarcodeKindOrder; "o" matches no entry and gives 0.
    for (std::size_t i = 0; i < kKindLetters.size(); ++i) {
        if (kKindLetters[i] == character)
            return static_cast<int>(i) + 1;
    }
    return BarcodeKindNone;
}

void RaiseBarcodeEvent(EventSource& source, int kind, const QString& text)
{
    switch (kind) {
    case BarcodeKindSubject: Fire<BCSubjectEvent>(source, text); break;
    case BarcodeKindImage: Fire<BCImageEvent>(source, text); break;
    case BarcodeKindOrder: Fire<BCOrderEvent>(source, text); break;
    case BarcodeKindRetouch: Fire<BCRetouchEvent>(source, text); break;
    case BarcodeKindDetails: Fire<BCDetailsEvent>(source, text); break;
    case BarcodeKindPose: Fire<BCPoseEvent>(source, text); break;
    case BarcodeKindCommand: Fire<BCCommandEvent>(source, text); break;
    case BarcodeKindTicket: Fire<BCTicketEvent>(source, text); break;
    case BarcodeKindKey: Fire<BCKeyEvent>(source, text); break;
    case BarcodeKindHeight: Fire<BCHeightEvent>(source, text); break;
    case BarcodeKindCustomer: Fire<BCCustomerEvent>(source, text); break;
    default: break;
    }
}
