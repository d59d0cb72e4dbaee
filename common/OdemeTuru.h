#pragma once

// The kinds of the payment buttons of a sale over the counter and of a
// prescription (F5, F4, F7): one type, so that both windows' headers can be
// in one unit.
enum class TOdemeTuru { Nakit, KrediKarti, Veresiye };
