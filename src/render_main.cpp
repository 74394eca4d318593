// tambril-render: writes what a run would play for a text to a WAV file.
int main() { return 0; }
