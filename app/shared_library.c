/* The shared library is the game and engine archives linked whole; this unit only gives the target a source. */
typedef int tarmaclet_shared_library_unit;
