// pointgate: turns a touch pointer message into a touch contact for the game.
// The export is completed with the touch input; for now it writes nothing, so
// the game treats every pointer message as "no touch contact".
extern "C" __attribute__((visibility("default"))) int pgpint(int contact, int update,
                                                            unsigned long long param,
                                                            int* out_id, int* out_x, int* out_y) {
  (void)contact; (void)update; (void)param; (void)out_id; (void)out_x; (void)out_y;
  return 0;
}
