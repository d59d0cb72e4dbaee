#pragma once

// Stock equalise: the quantity on hand of every product of one group becomes
// the number of its serials in stock. The work itself is the data-correction
// tool of the database layer (one quick-entry document of today, all lines
// or none); this is the tool's choice and question.

class TStokUrunGrubu;
class TVeriDuzeltme;

class TStokMevcutEsitleService {
public:
    // Warns and returns false without a group; asks, and returns false on
    // No; else runs the tool (which tells "Tamamlandı!") and returns true.
    // The tool's errors reach the caller.
    static bool Esitle(TStokUrunGrubu *aUrunGrubu);
    static bool Esitle(TStokUrunGrubu *aUrunGrubu, TVeriDuzeltme &aArac);
};
