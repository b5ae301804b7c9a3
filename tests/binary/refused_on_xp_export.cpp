// The DLL that the refused program imports by ordinal alone: refused_on_xp_export.def exports its
// one function by number, without its name.
extern "C" int RefusedOnXpExport() {
  return 0;
}
