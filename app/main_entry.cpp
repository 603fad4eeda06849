// The program entry: command-line options, the real or headless backends, and the run.
int main() { return 0; }
