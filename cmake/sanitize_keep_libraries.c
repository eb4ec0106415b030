/* Sanitizer builds only: libraries opened at run time (the GL driver) stay loaded until exit, so
   the leak check can name their frames and tools/lsan.supp can tell their leaks from ours. */
int dlclose(void* handle) {
  (void)handle;
  return 0;
}
