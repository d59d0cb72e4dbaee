#pragma once

// Registers every entity class of the program with the ORM's model, so that
// schema build and validation see all of them, whether or not code refers to
// a class. Safe to call more than once.
void RegisterEntityModel();

// One registration function per group of entity classes.
void RegisterModelStok();    // products, prices, lookup groups, stock counts, orders, work lists
void RegisterModelStokFis(); // stock documents, movements, serials, issued invoices
void RegisterModelCari();    // cards, account movements, users, rights, parameters, system, messaging, logs
