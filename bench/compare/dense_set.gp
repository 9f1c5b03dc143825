# The dense case as gnuplot draws it: x, sin x and their sum at 1000 samples over the standard
# window, with gnuplot's default grid, on a 640 x 350 picture.
set terminal png size 640,350
set output "x.png"
set samples 1000
set xrange [-9.999:9.999]
set yrange [-6.923:6.923]
set grid
unset key
plot x, sin(x), x + sin(x)
