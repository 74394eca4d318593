// The trainer: the Qt host around the practice core.
int main() { return 0; }
